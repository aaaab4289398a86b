// Two copies of the game with one data folder: the second refuses before it
// reads or writes the save, and a copy that crashed leaves the folder free.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "desktop_program/ChildProcess.h"
#include "support/TempDir.h"

namespace {

// True once some process holds the lock file's lock (bounded wait).
bool lockedWithin(const std::string& lockFile, const programtest::RunningChild& holder) {
  for (int i = 0; i < 1000 && holder.running(); ++i) {
    const int fd = open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      const bool busy = flock(fd, LOCK_EX | LOCK_NB) != 0;
      close(fd);  // releases it again when this test got it
      if (busy) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace

TEST(SecondCopy, RefusesWithoutTouchingTheSaveAndTheFolderIsFreeOnceTheFirstIsGone) {
  testsupport::TempDir dir;
  const std::string docs = dir.file("data/pogwump/");
  const std::vector<std::string> env = {"XDG_DATA_HOME=" + dir.file("data")};
  // The first copy writes its save at start, then plays on until it is killed.
  programtest::RunningChild first({POGWUMP_EXECUTABLE, "--headless", "--frames", "1000000"}, dir.path(), env);
  ASSERT_TRUE(lockedWithin(docs + "pogwump.lock", first));
  std::string save;
  for (int i = 0; i < 500 && save.empty(); ++i) {
    save = testsupport::TempDir::read(docs + "pogwump.dat");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(save.empty());

  const auto second = programtest::RunChild({POGWUMP_EXECUTABLE, "--reset-save", "--headless", "--frames", "5"},
                                            dir.path(), env);
  EXPECT_EQ(second.status, 5);
  EXPECT_THAT(second.errors, testing::HasSubstr("already running with the data folder " + docs));
  EXPECT_THAT(second.errors, testing::Not(testing::HasSubstr("saved game kept")));
  EXPECT_EQ(testsupport::TempDir::read(docs + "pogwump.dat"), save);

  first.kill();
  const auto third = programtest::RunChild({POGWUMP_EXECUTABLE, "--headless", "--frames", "5"}, dir.path(), env);
  EXPECT_EQ(third.status, 0) << third.errors;
}
