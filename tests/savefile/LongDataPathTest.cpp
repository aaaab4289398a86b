#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "globals/Globals.h"
#include "SaveFileTest.h"
#include "save/SavedGame.h"
#include "engine/FileUtils.h"

namespace fs = std::filesystem;

// With a data path too long to hold, saving fails and says so; it never writes
// "pogwump.dat", its backup or the analytics log into the working directory.
TEST(LongDataPath, SavingWritesNothingAndReportsTheFailure) {
  testsupport::TempDir cwd;
  const fs::path before = fs::current_path();
  fs::current_path(cwd.path());
  engine::FileUtils::instance().setWritablePath(cwd.path() + std::string(300, 'h') + "/");
  RecordingServices services;
  CMobPlatformServices::Install(&services);
  CMobAnalytics analytics;
  ASSERT_TRUE(analytics.init("TESTKEY"));
  g_pAnalytics = &analytics;

  EXPECT_FALSE(SaveSettings());
  EXPECT_EQ(services.events, std::vector<std::string>{"Error_SaveBinary_UnableToWriteFile_pogwump.dat"});
  EXPECT_TRUE(fs::is_empty(cwd.path()));

  g_pAnalytics = nullptr;
  CMobPlatformServices::Install(nullptr);
  fs::current_path(before);
}
