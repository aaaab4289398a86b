// One copy per data folder: the lock is exclusive, released with its holder, and
// not kept alive by the processes that open links for the game.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/desktop/DataFolderLock.h"
#include "platform/desktop/UrlOpener.h"
#include "support/TempDir.h"

using desktop::DataFolderLock;
using Result = DataFolderLock::Result;

TEST(DataFolderLock, IsHeldByOneHolderAtATimeAndFreedWithIt) {
  testsupport::TempDir dir;
  {
    DataFolderLock first;
    ASSERT_EQ(first.acquire(dir.path()), Result::kHeld);
    // Both holders live in this one process, so the lock has to conflict between objects and not
    // just between processes. Leaving the block destroys them and frees the folder.
    DataFolderLock second;
    EXPECT_EQ(second.acquire(dir.path()), Result::kAlreadyRunning);
  }
  DataFolderLock later;
  EXPECT_EQ(later.acquire(dir.path()), Result::kHeld);
}

TEST(DataFolderLock, AFolderWithoutRoomForTheLockFileGuardsNothing) {
  testsupport::TempDir dir;
  DataFolderLock lock;
  // acquire does not create the folder, and this result stays distinct from kAlreadyRunning.
  EXPECT_EQ(lock.acquire(dir.file("missing/")), Result::kUnavailable);
  EXPECT_EQ(lock.acquire(""), Result::kUnavailable);
}

TEST(DataFolderLock, AnOpenerStillRunningDoesNotKeepTheFolderLocked) {
  testsupport::TempDir dir;
  const std::string opener = dir.write("slow-opener.sh", "#!/bin/sh\nsleep 1\n");
  chmod(opener.c_str(), 0755);
  {
    DataFolderLock game;
    ASSERT_EQ(game.acquire(dir.path()), Result::kHeld);
    desktop::OpenInBackground(opener, "https://example.invalid/");
    // Lets the opener get started. It sleeps for 1 s, so it is still running when game goes away
    // after about 0.1 s; a lock descriptor inherited by it could keep the folder locked for the
    // acquire below.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  DataFolderLock next;
  EXPECT_EQ(next.acquire(dir.path()), Result::kHeld);
}
