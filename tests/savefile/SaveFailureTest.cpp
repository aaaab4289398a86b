#include <filesystem>

#include "save/CSettings.h"
#include "SaveFileTest.h"
#include "save/SavedGame.h"
#include "SavedValues.h"
#include "support/FullDevice.h"

namespace fs = std::filesystem;

class SaveFailureTest : public SaveFileTest {};

// A save that cannot reach the disk keeps the previous file and its backup.
// The faults work for root too: a directory where the temporary file belongs,
// and a temporary file that leads to a full device.
TEST_F(SaveFailureTest, FailedWriteKeepsThePreviousFiles) {
  const struct {
    const char* name;
    void (*makeFault)(const std::string& tempPath);
    const char* event;
    bool needsFullDevice;
  } cases[] = {
      {"cannot create", [](const std::string& p) { fs::create_directory(p); },
       "Error_SaveBinary_UnableToWriteFile_pogwump.dat", false},
      {"disk full", [](const std::string& p) { fs::create_symlink("/dev/full", p); },
       "Error_SaveBinary_CRC_Size_Mismatch", true},
  };
  bool skippedDiskFull = false;
  for (const auto& c : cases) {
    if (c.needsFullDevice && !testsupport::haveFullDevice()) {
      skippedDiskFull = true;
      continue;
    }
    SCOPED_TRACE(c.name);
    SavedValues::ForGeneration(1).Apply();
    ASSERT_TRUE(SaveSettings());
    const std::string previous = Read("pogwump.dat");

    c.makeFault(Path("pogwump.dat.tmp"));
    SavedValues::ForGeneration(2).Apply();
    Events().clear();
    EXPECT_FALSE(SaveSettings());
    EXPECT_EQ(Events(), std::vector<std::string>{c.event});
    EXPECT_EQ(Read("pogwump.dat"), previous);
    EXPECT_EQ(Read("backup_pogwump.dat"), previous);

    fs::remove(Path("pogwump.dat.tmp"));
    ASSERT_TRUE(SaveSettings());
    ASSERT_TRUE(CSettings().LoadBackup("pogwump.dat"));
    EXPECT_TRUE(SavedValues::Capture().IsGeneration(2));
  }
  if (skippedDiskFull) GTEST_SKIP() << "the full disk: " << testsupport::kNoFullDevice;
}

TEST_F(SaveFailureTest, FailedBackupCopyKeepsTheOldBackup) {
  if (!testsupport::haveFullDevice()) GTEST_SKIP() << testsupport::kNoFullDevice;
  CSettings settings;
  EXPECT_FALSE(settings.SaveBackup("pogwump.dat"));  // nothing to copy yet
  EXPECT_FALSE(Exists("backup_pogwump.dat"));

  SavedValues::ForGeneration(1).Apply();
  ASSERT_TRUE(SaveSettings());
  const std::string previous = Read("backup_pogwump.dat");

  fs::create_symlink("/dev/full", Path("backup_pogwump.dat.tmp"));
  SavedValues::ForGeneration(2).Apply();
  EXPECT_TRUE(settings.SaveBinary("pogwump.dat"));
  EXPECT_FALSE(settings.SaveBackup("pogwump.dat"));
  EXPECT_EQ(Read("backup_pogwump.dat"), previous);
}
