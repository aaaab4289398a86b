/*
 * Checks that a file is replaced as a whole or not at all. Bytes passed to Open and Write stay out
 * of sight until Commit puts them on the target name, and the temporary name, target + ".tmp",
 * must then be free again. Each test works in its own TempDir and judges the outcome by reading
 * the disk, not by asking CMobAtomicFile. FileSizeLimit supplies the full disk, and planted links
 * and folders supply the hostile names.
 */
#include "zidoda/CMobAtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/FileSizeLimit.h"
#include "support/TempDir.h"
#include "zidoda/CMobSafeFolder.h"

namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

// The chain stops at the first step that fails, so Commit is not reached after a failed Open or
// Write. The file object is destroyed on return, so callers see the disk after its cleanup.
bool writeWhole(const std::string& target, const char* bytes) {
  CMobAtomicFile file;
  return file.Open(target.c_str()) && file.Write(bytes, std::strlen(bytes)) && file.Commit();
}

}  // namespace

TEST(CMobAtomicFile, CommitReplacesTheFileAndDiscardKeepsIt) {
  TempDir dir;
  const std::string target = dir.write("save.dat", "old bytes");

  {
    // Leaving this block destroys the object without a Commit, and that alone must discard the
    // four bytes.
    CMobAtomicFile file;
    ASSERT_TRUE(file.Open(target.c_str()));
    ASSERT_TRUE(file.Write("half", 4));
    EXPECT_EQ(TempDir::read(target), "old bytes");
  }  // not committed
  EXPECT_EQ(TempDir::read(target), "old bytes");
  EXPECT_FALSE(fs::exists(target + ".tmp"));

  CMobAtomicFile file;
  ASSERT_TRUE(file.Open(target.c_str()));
  // Two writes of 4 and 5 bytes must join into the nine of "new bytes", so a second Write
  // continues after the first.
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
  enum class Fault { DiskFull, TargetIsDirectory, TempTreeTooDeep };
  for (Fault fault : {Fault::DiskFull, Fault::TargetIsDirectory, Fault::TempTreeTooDeep}) {
    SCOPED_TRACE(static_cast<int>(fault));
    TempDir dir;
    const std::string target = dir.file("save.dat");
    const std::string temp = target + ".tmp";
    if (fault == Fault::TargetIsDirectory) {
      // The inner folder keeps the target from being empty, so a plain rmdir could not clear it
      // away either.
      fs::create_directories(target + "/inside");
    } else {
      dir.write("save.dat", "old bytes");
    }
    std::string deep = temp;
    // The <= adds one level more than may be cleared: a limit of 3 would give "/d/d/d/d" below the
    // temporary name.
    for (int i = 0; i <= CMobSafeFolder::kMaxClearDepth; ++i) deep += "/d";
    if (fault == Fault::TempTreeTooDeep) fs::create_directories(deep);

    bool ok = false;
    {
      // The limit lasts only for this block, so that the checks below and the next round's setup
      // run without it.
      testsupport::FileSizeLimit full(fault == Fault::DiskFull ? 0 : RLIM_INFINITY);
      ok = writeWhole(target, "new bytes");
    }
    EXPECT_FALSE(ok);
    if (fault == Fault::TargetIsDirectory) {
      EXPECT_TRUE(fs::is_directory(target));
    } else {
      EXPECT_EQ(TempDir::read(target), "old bytes");
    }
    // A tree too deep to clear is left as it was; nothing else leaves a temporary file.
    EXPECT_EQ(fs::exists(fs::symlink_status(temp)), fault == Fault::TempTreeTooDeep);
  }
}

// Another program may have put anything on the temporary name, or a link on the
// target: the new file is made in their place and nothing they point to changes.
TEST(CMobAtomicFile, WhateverIsOnTheTemporaryNameIsRemovedNeverFollowed) {
  TempDir outside;
  const std::string victim = outside.write("victim.txt", "not the game's");
  // The lambdas hold references to victim and outside, which therefore have to be declared before
  // this table.
  const struct {
    const char* what;
    std::function<void(const std::string& temp)> plant;
  } cases[] = {
      {"a stale temporary file", [](const std::string& t) { std::ofstream(t) << "stale"; }},
      {"a link to a file elsewhere", [&](const std::string& t) { fs::create_symlink(victim, t); }},
      {"a link to a folder elsewhere", [&](const std::string& t) { fs::create_symlink(outside.path(), t); }},
      {"a dangling link", [&](const std::string& t) { fs::create_symlink(outside.file("new.txt"), t); }},
      {"an empty folder", [](const std::string& t) { fs::create_directory(t); }},
      {"a folder tree holding a link", [&](const std::string& t) {
         // The link "up" leads out of the tree. A removal that followed it would delete
         // victim.txt.
         fs::create_directories(t + "/a/b");
         fs::create_symlink(outside.path(), t + "/a/b/up");
         fs::create_symlink(victim, t + "/a/file");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string target = dir.write("save.dat", "old bytes");
    c.plant(target + ".tmp");
    ASSERT_TRUE(writeWhole(target, "new bytes"));
    EXPECT_EQ(TempDir::read(target), "new bytes");
    // symlink_status looks at the entry itself. A plain status call would follow a link and accept
    // one that leads to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(target + ".tmp")));
    EXPECT_EQ(TempDir::read(victim), "not the game's");
    // The folder must still hold victim.txt alone. Writing through the dangling link would add
    // new.txt and make it 2; clearing through a folder link would make it 0.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.path()), fs::directory_iterator()), 1);
  }

  // A link on the target itself is replaced by the file, its target left alone.
  TempDir dir;
  const std::string target = dir.file("save.dat");
  fs::create_symlink(victim, target);
  ASSERT_TRUE(writeWhole(target, "new bytes"));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
  EXPECT_EQ(TempDir::read(target), "new bytes");
  EXPECT_EQ(TempDir::read(victim), "not the game's");
}

TEST(CMobAtomicFile, ReplaceWithCopyKeepsTheTargetUnlessTheCopyIsWhole) {
  TempDir dir;
  const std::string target = dir.write("backup.dat", "old");
  const std::string source = dir.write("save.dat", "copy");
  EXPECT_FALSE(CMobAtomicFile::ReplaceWithCopy(dir.file("missing").c_str(), target.c_str()));
  {
    testsupport::FileSizeLimit full(0);
    EXPECT_FALSE(CMobAtomicFile::ReplaceWithCopy(source.c_str(), target.c_str()));
  }
  // One check covers both failures above, the missing source and the full disk.
  EXPECT_EQ(TempDir::read(target), "old");
  EXPECT_FALSE(fs::exists(fs::symlink_status(target + ".tmp")));

  EXPECT_TRUE(CMobAtomicFile::ReplaceWithCopy(source.c_str(), target.c_str()));
  EXPECT_EQ(TempDir::read(target), "copy");
  EXPECT_FALSE(fs::exists(target + ".tmp"));

  // 300 characters exceed the 255 bytes that common file systems allow for one name.
  const std::string longName(300, 'a');
  EXPECT_FALSE(CMobAtomicFile::ReplaceWithCopy(source.c_str(), longName.c_str()));
  EXPECT_FALSE(CMobAtomicFile().Open(longName.c_str()));
}
