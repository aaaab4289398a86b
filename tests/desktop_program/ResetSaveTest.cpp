// --reset-save: a new game, with the old save files kept beside it.
#include <dirent.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop_program/ChildProcess.h"
#include "support/TempDir.h"

namespace {

// Skips names that begin with a dot, which covers the "." and ".." entries. A folder that cannot
// be opened gives an empty list, and the order is whatever readdir returns.
std::vector<std::string> filesIn(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

}  // namespace

TEST(ResetSave, MovesTheSaveAndItsBackupAsideAndTheGameStartsANewOne) {
  testsupport::TempDir dir;
  const std::string docs = dir.file("data/pogwump/");
  dir.write("data/pogwump/pogwump.dat", "old progress");
  dir.write("data/pogwump/backup_pogwump.dat", "old backup");
  // Points the child at the two files just written, in place of the user's own save.
  const std::vector<std::string> env = {"XDG_DATA_HOME=" + dir.file("data")};

  const auto run = programtest::RunChild({POGWUMP_EXECUTABLE, "--reset-save", "--headless", "--frames", "5"},
                                         dir.path(), env);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.errors, testing::HasSubstr("saved game kept as " + docs + "reset_"));
  std::string keptSave, keptBackup;
  for (const std::string& name : filesIn(docs)) {
    if (name.rfind("reset_", 0) != 0) continue;
    // The backup has to be tested first, because its name also ends in pogwump.dat and would
    // otherwise be taken for the save. The suffix is 18 characters long, so the size check keeps
    // the subtraction from wrapping below zero.
    if (name.size() > 20 && name.substr(name.size() - 18) == "backup_pogwump.dat")
      keptBackup = testsupport::TempDir::read(docs + name);
    else if (name.substr(name.size() - 11) == "pogwump.dat")
      keptSave = testsupport::TempDir::read(docs + name);
  }
  // Comparing contents, not just names, shows that the files were moved intact and not swapped.
  EXPECT_EQ(keptSave, "old progress");
  EXPECT_EQ(keptBackup, "old backup");
  // The new game wrote its own save at start.
  EXPECT_NE(testsupport::TempDir::read(docs + "pogwump.dat"), "old progress");

  // Nothing to reset: said so, and the game still starts.
  testsupport::TempDir fresh;
  // A separate folder is needed here, since the first run left a new save behind in the other one.
  const auto again = programtest::RunChild({POGWUMP_EXECUTABLE, "--reset-save", "--headless", "--frames", "2"},
                                           fresh.path(), {"XDG_DATA_HOME=" + fresh.file("data")});
  EXPECT_EQ(again.status, 0) << again.errors;
  EXPECT_THAT(again.errors, testing::HasSubstr("no saved game in"));
}
