#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "save/CSettings.h"
#include "globals/Globals.h"
#include "SavedValues.h"
#include "support/Harness.h"

namespace fs = std::filesystem;

// Going to the background saves both copies, but only once the start-up load
// has finished: until then the globals are half set and must not reach a file.
TEST(BackgroundSave, WritesBothFilesOnlyAfterStartUp) {
  testsupport::Harness harness;
  harness.boot();
  ASSERT_TRUE(g_bSafeToSaveData);  // the launch ran the start-up load
  const std::string saveFile = harness.writableDir() + "pogwump.dat";
  const std::string backupFile = harness.writableDir() + "backup_pogwump.dat";
  std::remove(saveFile.c_str());
  std::remove(backupFile.c_str());

  SavedValues::ForGeneration(8).Apply();
  g_bSafeToSaveData = false;  // as while the launch is still loading
  harness.toBackground();
  EXPECT_FALSE(fs::exists(saveFile));
  EXPECT_FALSE(fs::exists(backupFile));

  harness.toForeground();
  g_bSafeToSaveData = true;
  harness.toBackground();
  ASSERT_TRUE(fs::exists(saveFile));
  EXPECT_EQ(testsupport::TempDir::read(backupFile), testsupport::TempDir::read(saveFile));
  SavedValues::ForGeneration(9).Apply();
  ASSERT_TRUE(CSettings().LoadBinary("pogwump.dat"));
  EXPECT_TRUE(SavedValues::Capture().IsGeneration(8));
}

// Shutting the module down keeps what was played since the last background
// event: the next start-up finds it.
TEST(BackgroundSave, ShutdownSavesTheSession) {
  testsupport::TempDir documents;
  testsupport::HarnessConfig config;
  config.writableDir = documents.path();
  {
    testsupport::Harness harness(config);
    harness.boot();
    SavedValues::ForGeneration(7).Apply();
  }  // the harness shuts the module down
  SavedValues::ForGeneration(1).Apply();
  testsupport::Harness harness(config);
  harness.boot();
  EXPECT_TRUE(SavedValues::Capture().IsGeneration(7));
}
