/*
 * Exercises the shared file lookup over two temporary resource roots, searched in order. The tests
 * cover which root wins, what is remembered between lookups, how reads treat their output
 * argument, and the record of names asked for. The singleton is reset before and after each test,
 * since remembered paths and names would otherwise leak from one test into the next.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/FileUtils.h"
#include "support/TempDir.h"

using engine::FileUtils;
using testsupport::TempDir;

namespace {

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.reset();
    // The order is the priority: a file in the first root hides one of the same name in the
    // second.
    files.setResourceRoots({real.path(), placeholder.path()});
  }
  void TearDown() override { files.reset(); }

  FileUtils& files = FileUtils::instance();
  TempDir real;
  TempDir placeholder;
};

TEST_F(FileUtilsTest, FirstRootHoldingTheFileWins) {
  const std::string both = real.write("assets/images/hi/a.png", "real");
  placeholder.write("assets/images/hi/a.png", "placeholder");
  const std::string onlySecond = placeholder.write("assets/images/hi/b.png", "placeholder");

  EXPECT_EQ(files.fullPath("assets/images/hi/a.png"), both);
  EXPECT_EQ(files.fullPath("assets/images/hi/b.png"), onlySecond);
  std::string text;
  ASSERT_TRUE(files.readText("assets/images/hi/a.png", text));
  EXPECT_EQ(text, "real");
}

TEST_F(FileUtilsTest, MissingNamesComeBackUnchangedAndAbsolutePathsAreKept) {
  // A miss hands the name back instead of an empty string, so a caller has to use exists() or a
  // read's result to notice it.
  EXPECT_EQ(files.fullPath("assets/none.png"), "assets/none.png");
  const std::string doc = real.write("doc/save.dat", "x");
  EXPECT_EQ(files.fullPath(doc), doc);
  EXPECT_TRUE(files.exists(doc));
  EXPECT_FALSE(files.exists(real.file("doc")));  // a directory is not a file
  // Filled beforehand to show that a failed read empties the vector.
  std::vector<uint8_t> bytes{1, 2};
  EXPECT_FALSE(files.readBytes("assets/none.png", bytes));
  EXPECT_TRUE(bytes.empty());
}

TEST_F(FileUtilsTest, LookupsAreRememberedUntilPurged) {
  const std::string second = placeholder.write("assets/x.txt", "second");
  EXPECT_EQ(files.fullPath("assets/x.txt"), second);
  // A better match appears in the first root after the lookup, yet the remembered path stands
  // until the caches are purged.
  const std::string first = real.write("assets/x.txt", "first");
  EXPECT_EQ(files.fullPath("assets/x.txt"), second);  // remembered
  files.purgeCaches();
  EXPECT_EQ(files.fullPath("assets/x.txt"), first);
}

TEST_F(FileUtilsTest, MissesAreNotRemembered) {
  // Unlike a hit, a miss leaves nothing behind, so the file written next is found without a purge.
  EXPECT_EQ(files.fullPath("assets/late.txt"), "assets/late.txt");
  const std::string late = placeholder.write("assets/late.txt", "now here");
  EXPECT_EQ(files.fullPath("assets/late.txt"), late);
}

TEST_F(FileUtilsTest, ReadsWholeFilesTextAndBinary) {
  // The length is given because the text contains a zero byte. That byte and the CR LF pair must
  // come back untouched, which rules out text-mode translation.
  const std::string binary("a\0b\r\nc", 6);
  real.write("assets/bin.dat", binary);
  real.write("assets/empty.txt", "");
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(files.readBytes("assets/bin.dat", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), binary);
  std::string text = "stale";
  ASSERT_TRUE(files.readText("assets/empty.txt", text));
  EXPECT_EQ(text, "");
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlash) {
  files.setWritablePath("/tmp/docs");
  EXPECT_EQ(files.writablePath(), "/tmp/docs/");
  files.setWritablePath("/tmp/docs/");
  EXPECT_EQ(files.writablePath(), "/tmp/docs/");
}

TEST_F(FileUtilsTest, RecordsEveryRelativeNameAskedFor) {
  real.write("assets/found.png", "x");
  std::string text;
  files.fullPath("assets/found.png");
  files.readText("assets/missing.fnt", text);
  // Absolute paths stay out of the record, while relative names go in whether or not the file was
  // found.
  files.fullPath(real.file("absolute.dat"));
  EXPECT_EQ(files.requestedNames(), (std::set<std::string>{"assets/found.png", "assets/missing.fnt"}));
  files.clearRequestedNames();
  EXPECT_TRUE(files.requestedNames().empty());
}

}  // namespace
