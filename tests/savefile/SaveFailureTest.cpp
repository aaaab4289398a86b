#include <filesystem>
#include <fstream>
#include <functional>

#include "save/CSettings.h"
#include "SaveFileTest.h"
#include "save/SavedGame.h"
#include "SavedValues.h"
#include "support/FileSizeLimit.h"
#include "support/LogRecorder.h"
#include "zidoda/CMobSafeFolder.h"

namespace fs = std::filesystem;

class SaveFailureTest : public SaveFileTest {};

// A save that cannot reach the disk keeps the previous file and its backup, says
// why, and the next save works once the fault is gone. The faults hold for root
// too: a full disk, and a folder tree on the temporary name too deep to clear.
TEST_F(SaveFailureTest, FailedWriteKeepsThePreviousFiles) {
  const struct {
    const char* name;
    bool diskFull;
    const char* event;
    const char* logged;
  } cases[] = {
      {"disk full", true, "Error_SaveBinary_CRC_Size_Mismatch", nullptr},
      {"temporary name blocked", false, "Error_SaveBinary_UnableToWriteFile_pogwump.dat",
       "for a new file (Directory not empty)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SavedValues::ForGeneration(1).Apply();
    ASSERT_TRUE(SaveSettings());
    const std::string previous = Read("pogwump.dat");

    std::string deep = Path("pogwump.dat.tmp");
    for (int i = 0; !c.diskFull && i <= CMobSafeFolder::kMaxClearDepth; ++i) deep += "/d";
    if (!c.diskFull) fs::create_directories(deep);
    SavedValues::ForGeneration(2).Apply();
    Events().clear();
    bool saved = false;
    std::vector<std::string> logged;
    {
      testsupport::LogRecorder log;
      testsupport::FileSizeLimit full(c.diskFull ? 0 : RLIM_INFINITY);
      saved = SaveSettings();
      logged = log.lines();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(Events(), std::vector<std::string>{c.event});
    if (c.logged) {
      ASSERT_EQ(logged.size(), 1u);
      EXPECT_NE(logged[0].find("cannot clear \"" + Path("pogwump.dat.tmp") + "\""), std::string::npos) << logged[0];
      EXPECT_NE(logged[0].find(c.logged), std::string::npos) << logged[0];
    }
    EXPECT_EQ(Read("pogwump.dat"), previous);
    EXPECT_EQ(Read("backup_pogwump.dat"), previous);

    fs::remove_all(Path("pogwump.dat.tmp"));
    ASSERT_TRUE(SaveSettings());
    ASSERT_TRUE(CSettings().LoadBackup("pogwump.dat"));
    EXPECT_TRUE(SavedValues::Capture().IsGeneration(2));
  }
}

TEST_F(SaveFailureTest, FailedBackupCopyKeepsTheOldBackup) {
  CSettings settings;
  EXPECT_FALSE(settings.SaveBackup("pogwump.dat"));  // nothing to copy yet
  EXPECT_FALSE(Exists("backup_pogwump.dat"));

  SavedValues::ForGeneration(1).Apply();
  ASSERT_TRUE(SaveSettings());
  const std::string previous = Read("backup_pogwump.dat");

  SavedValues::ForGeneration(2).Apply();
  EXPECT_TRUE(settings.SaveBinary("pogwump.dat"));
  {
    testsupport::FileSizeLimit full(0);
    EXPECT_FALSE(settings.SaveBackup("pogwump.dat"));
  }
  EXPECT_EQ(Read("backup_pogwump.dat"), previous);
}

// Another program (or an update archive) put something on the save's temporary
// names: a link to a file of its own, a link to a folder, folders. Every save still
// works, writes no byte through a link, and leaves both saves as plain files.
TEST_F(SaveFailureTest, AnythingOnTheTemporaryNamesIsRemovedNeverFollowed) {
  testsupport::TempDir outside;
  const std::string victim = outside.write("victim.txt", "not the game's");
  const struct {
    const char* what;
    std::function<void(const std::string& temp)> plant;
  } cases[] = {
      {"links to a file elsewhere", [&](const std::string& t) { fs::create_symlink(victim, t); }},
      {"links to a folder elsewhere", [&](const std::string& t) { fs::create_symlink(outside.path(), t); }},
      {"empty folders", [](const std::string& t) { fs::create_directory(t); }},
      {"folders with files and links", [&](const std::string& t) {
         fs::create_directories(t + "/sub");
         std::ofstream(t + "/sub/file") << "x";
         fs::create_symlink(victim, t + "/sub/link");
       }},
  };
  for (int generation = 1; generation <= 4; ++generation) {
    const auto& c = cases[generation - 1];
    SCOPED_TRACE(c.what);
    for (const char* temp : {"pogwump.dat.tmp", "backup_pogwump.dat.tmp"}) c.plant(Path(temp));
    SavedValues::ForGeneration(generation).Apply();
    Events().clear();
    ASSERT_TRUE(SaveSettings());
    EXPECT_TRUE(Events().empty());
    for (const char* name : {"pogwump.dat", "backup_pogwump.dat"}) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Path(name)))) << name;
      EXPECT_FALSE(fs::exists(fs::symlink_status(Path(name + std::string(".tmp"))))) << name;
    }
    EXPECT_EQ(Read("backup_pogwump.dat"), Read("pogwump.dat"));
    EXPECT_EQ(testsupport::TempDir::read(victim), "not the game's");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.path()), fs::directory_iterator()), 1);
    ASSERT_TRUE(CSettings().LoadBinary("pogwump.dat"));
    EXPECT_TRUE(SavedValues::Capture().IsGeneration(generation));
  }
}
