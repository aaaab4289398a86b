/*
 * Checks that CMobAtomicFile gives a target either its complete new content or leaves the old one
 * alone. Bytes go to the target's name plus ".tmp" between Open and Commit, and only Commit lets
 * them take the target's place. Failures are provoked with real file system obstacles instead of
 * mocks.
 */
#include "zidoda/CMobAtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/FullDevice.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testsupport::TempDir;

TEST(CMobAtomicFile, CommitReplacesTheFileAndDiscardKeepsIt) {
  TempDir dir;
  const std::string target = dir.write("save.dat", "old bytes");

  {
    // Leaving this block without Commit runs the destructor, which has to drop the temporary file.
    CMobAtomicFile file;
    ASSERT_TRUE(file.Open(target.c_str()));
    ASSERT_TRUE(file.Write("half", 4));
    EXPECT_EQ(TempDir::read(target), "old bytes");
  }  // not committed
  EXPECT_EQ(TempDir::read(target), "old bytes");
  EXPECT_FALSE(fs::exists(target + ".tmp"));

  CMobAtomicFile file;
  ASSERT_TRUE(file.Open(target.c_str()));
  ASSERT_TRUE(file.Write("new ", 4));
  ASSERT_TRUE(file.Write("bytes", 5));
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(TempDir::read(target), "new bytes");
  EXPECT_FALSE(fs::exists(target + ".tmp"));
  EXPECT_FALSE(file.Write("x", 1));  // nothing open after a commit
}

// Each way the new bytes can fail to reach the disk; the old file must survive
// and no temporary file may be left behind.
TEST(CMobAtomicFile, FailedStepsLeaveTheTargetUntouched) {
  enum class Fault { TempIsDirectory, DiskFull, TargetIsDirectory };
  bool skippedDiskFull = false;
  for (Fault fault : {Fault::TempIsDirectory, Fault::DiskFull, Fault::TargetIsDirectory}) {
    if (fault == Fault::DiskFull && !testsupport::haveFullDevice()) {
      skippedDiskFull = true;
      // Going on instead of skipping here lets the other faults run; GTEST_SKIP returns from the
      // test, so it waits until the end.
      continue;
    }
    TempDir dir;
    const std::string target = dir.file("save.dat");
    const std::string temp = target + ".tmp";
    if (fault == Fault::TargetIsDirectory) {
      // A file cannot be renamed over a directory, and the entry inside keeps the directory from
      // being removed as empty.
      fs::create_directories(target + "/inside");
    } else {
      dir.write("save.dat", "old bytes");
    }
    if (fault == Fault::TempIsDirectory) fs::create_directory(temp);
    if (fault == Fault::DiskFull) fs::create_symlink("/dev/full", temp);

    CMobAtomicFile file;
    // The chain ends at the first step that fails; which one it is may differ by fault and is not
    // checked.
    const bool ok = file.Open(target.c_str()) && file.Write("new bytes", 9) && file.Commit();
    EXPECT_FALSE(ok) << static_cast<int>(fault);
    file.Discard();
    if (fault == Fault::TargetIsDirectory) {
      EXPECT_TRUE(fs::is_directory(target));
    } else {
      EXPECT_EQ(TempDir::read(target), "old bytes") << static_cast<int>(fault);
    }
    if (fault != Fault::TempIsDirectory) {
      // symlink_status looks at the link itself, not at /dev/full behind it.
      EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
    }
  }
  if (skippedDiskFull) GTEST_SKIP() << "the full disk: " << testsupport::kNoFullDevice;
}

TEST(CMobAtomicFile, ReplaceWithCopyKeepsTheTargetUnlessTheCopyIsWhole) {
  if (!testsupport::haveFullDevice()) GTEST_SKIP() << testsupport::kNoFullDevice;
  TempDir dir;
  const std::string target = dir.write("backup.dat", "old");
  const std::string source = dir.write("save.dat", "copy");
  EXPECT_FALSE(CMobAtomicFile::ReplaceWithCopy(dir.file("missing").c_str(), target.c_str()));
  fs::create_symlink("/dev/full", target + ".tmp");
  EXPECT_FALSE(CMobAtomicFile::ReplaceWithCopy(source.c_str(), target.c_str()));
  EXPECT_EQ(TempDir::read(target), "old");
  // The link must be gone, or the next copy would run into the full device again.
  EXPECT_FALSE(fs::exists(fs::symlink_status(target + ".tmp")));

  EXPECT_TRUE(CMobAtomicFile::ReplaceWithCopy(source.c_str(), target.c_str()));
  EXPECT_EQ(TempDir::read(target), "copy");
  EXPECT_FALSE(fs::exists(target + ".tmp"));

  // Common file systems allow at most 255 bytes in one name.
  const std::string longName(300, 'a');
  EXPECT_FALSE(CMobAtomicFile::ReplaceWithCopy(source.c_str(), longName.c_str()));
  EXPECT_FALSE(CMobAtomicFile().Open(longName.c_str()));
}
