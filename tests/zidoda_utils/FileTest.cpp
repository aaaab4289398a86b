/*
 * Runs the CMobFile helpers against real files in temp directories: building document and resource
 * paths, making folders, copying, comparing, splitting names and reading little-endian values. The
 * writable path is process-wide state, so a case that needs document paths sets it before its
 * first CMobFile call. Failures are checked through return values, errno, log lines and what is
 * left on disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "DocDir.h"
#include "support/FileSizeLimit.h"
#include "support/LogRecorder.h"
#include "zidoda/CMobFile.h"

namespace {
bool isDir(const std::string& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
// Asks the system directly, so the checks on copies do not depend on CMobFile::Exists, itself
// under test.
bool exists(const std::string& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0;
}
}  // namespace

TEST(CMobFile, DocumentPathsAreJoinedAndNeverCut) {
  DocDir doc;
  EXPECT_TRUE(CMobFile::CheckDocPath());
  EXPECT_EQ(std::string(CMobFile::GetDocPath()), doc.path());
  EXPECT_EQ(std::string(CMobFile::GetDownloadContentPath()), doc.path());
  char dst[CMobFile::kMaxPath];
  EXPECT_EQ(std::string(CMobFile::GetFileWithDocPath(dst, "pogwump.dat")), doc.file("pogwump.dat"));
  EXPECT_EQ(std::string(CMobFile::GetFileWithDownloadContentPath(dst, "news.txt")),
            doc.file("news.txt"));
  // A name that would not fit gives "", so nothing is opened under a cut name.
  const std::string longName(CMobFile::kMaxPath, 'n');
  // The name alone fills kMaxPath characters, leaving no room for the directory or the terminator.
  EXPECT_STREQ(CMobFile::GetFileWithDocPath(dst, longName.c_str()), "");
  char small[8];
  // This overload is bound by the size passed in: "x" would fit in 8 bytes, but not with the
  // directory in front of it.
  EXPECT_STREQ(CMobFile::GetFileWithDocPath(small, sizeof small, "x"), "");
}

// A data path over 255 bytes (a long home directory) cannot be held: no document
// file may then become a name relative to the working directory.
TEST(CMobFile, DocumentPathTooLongGivesNoPathsAndIsSaid) {
  testsupport::TempDir tmp;
  // The 300 characters pass the 255-byte limit by themselves, however short the temp path is.
  const std::string longDir = tmp.path() + std::string(300, 'd') + "/";
  engine::FileUtils::instance().setWritablePath(longDir);
  {
    testsupport::LogRecorder log;
    EXPECT_FALSE(CMobFile::CheckDocPath());
    // Fatal on purpose, since the next lines index the first entry. Exactly one line is expected,
    // naming both the reason and the folder.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("the path is too long or not absolute"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(longDir), std::string::npos);
  }
  char dst[CMobFile::kMaxPath];
  EXPECT_STREQ(CMobFile::GetFileWithDocPath(dst, "pogwump.dat"), "");
  EXPECT_STREQ(CMobFile::GetFileWithDocPath(dst, sizeof dst, "backup_pogwump.dat"), "");
  EXPECT_STREQ(CMobFile::GetFileWithDownloadContentPath(dst, "news.txt"), "");
}

// A folder that cannot be made (a file is in the way; this holds for root too).
TEST(CMobFile, DocumentPathThatCannotBeMadeIsSaid) {
  testsupport::TempDir tmp;
  // "file" is a regular file used as a parent folder, so creation fails with ENOTDIR, whose system
  // text "Not a directory" appears in the expected message.
  const std::string dir = tmp.write("file", "x") + "/docs/";
  engine::FileUtils::instance().setWritablePath(dir);
  testsupport::LogRecorder log;
  EXPECT_FALSE(CMobFile::CheckDocPath());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "cannot use the data folder \"" + dir + "\" (Not a directory): nothing will be saved");
}

TEST(CMobFile, CreatePathMakesEveryLevelAndStopsAtAFile) {
  DocDir doc;
  const std::string base = doc.path() + "a";
  // None of the three levels exists yet, so one call has to make "a", "a/b" and "a/b/c" in turn.
  EXPECT_TRUE(CMobFile::CreatePath((base + "/b/c").c_str()));
  EXPECT_TRUE(isDir(base) && isDir(base + "/b") && isDir(base + "/b/c"));
  EXPECT_TRUE(CMobFile::CreatePath((base + "//b/c/").c_str()));  // existing, empty segments

  doc.write("f/x/file", "data");
  // Cleared so that an old error cannot pass for the one CreatePath reports.
  errno = 0;
  EXPECT_FALSE(CMobFile::CreatePath((doc.path() + "f/x/file/c").c_str()));
  EXPECT_EQ(errno, ENOTDIR);
  // The name exists but is no folder. A bare mkdir would report EEXIST here; callers are promised
  // ENOTDIR.
  EXPECT_FALSE(CMobFile::CreateDir((doc.path() + "f/x/file").c_str()));
  EXPECT_EQ(errno, ENOTDIR);
  EXPECT_FALSE(CMobFile::CreatePath(nullptr));
  EXPECT_FALSE(CMobFile::CreatePath(std::string(300, 'p').c_str()));
}

TEST(CMobFile, CopyFile) {
  DocDir doc;
  const std::string empty = doc.write("empty", "");
  // An empty source is a valid copy, not a read failure: the destination must exist with no bytes
  // in it.
  EXPECT_TRUE(CMobFile::CopyFile(empty.c_str(), doc.file("empty.copy").c_str()));
  EXPECT_TRUE(exists(doc.file("empty.copy")));
  EXPECT_EQ(testsupport::TempDir::read(doc.file("empty.copy")), "");

  std::string big;
  // Since 7 is odd, i * 7 cut to a byte runs through all 256 values before repeating, zero and
  // line ends included. A copy that treated the data as text or stopped at a zero byte would show.
  for (int i = 0; i < 20000; ++i) big += static_cast<char>(i * 7);
  const std::string src = doc.write("big", big);
  EXPECT_TRUE(CMobFile::CopyFile(src.c_str(), doc.file("big.copy").c_str()));
  EXPECT_EQ(testsupport::TempDir::read(doc.file("big.copy")), big);

  // A missing source must leave no empty destination behind.
  EXPECT_FALSE(CMobFile::CopyFile(doc.file("missing").c_str(), doc.file("m.copy").c_str()));
  EXPECT_FALSE(exists(doc.file("m.copy")));
  // The copy does not make missing parent folders.
  EXPECT_FALSE(CMobFile::CopyFile(src.c_str(), doc.file("no/such/dir/x").c_str()));
}

TEST(CMobFile, CopyFileFailsWhenTheDestinationCannotBeClosed) {
  DocDir doc;
  // Small enough to sit in the stream's buffer, so only the final flush in fclose
  // meets the file-size limit.
  const std::string src = doc.write("src", std::string(3000, 's'));
  // Declared outside the block so that the result is checked after the size limit object is gone.
  // It starts as true, so only the call can make the check pass.
  bool copied = true;
  {
    testsupport::FileSizeLimit small(1000);
    copied = CMobFile::CopyFile(src.c_str(), doc.file("dst").c_str());
  }
  EXPECT_FALSE(copied);
  EXPECT_FALSE(exists(doc.file("dst")));  // no half copy left behind
}

TEST(CMobFile, CompareFilesCodes) {
  DocDir doc;
  const std::string a = doc.write("a", "abcdef");
  const std::string same = doc.write("same", "abcdef");
  const std::string last = doc.write("last", "abcdeX");
  const std::string shorter = doc.write("short", "abc");
  const std::string e1 = doc.write("e1", "");
  const std::string e2 = doc.write("e2", "");
  const std::string missing = doc.file("missing");
  struct Case {
    std::string x, y;
    int code;
    unsigned long diff;
  };
  // The codes: 0 for equal, -1 when the first file is missing, -2 when the second is, -3 when the
  // lengths differ, -4 when a byte differs. Only -4 gives an offset: "abcdef" and "abcdeX" part at
  // the sixth byte, offset 5.
  const Case table[] = {
      {a, same, 0, 0},  {a, last, -4, 5},    {a, shorter, -3, 0},
      {e1, e2, 0, 0},   {missing, a, -1, 0}, {a, missing, -2, 0},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.x + " vs " + c.y);
    // Starts at a value no case expects, so CompareFiles has to write the offset even when it
    // returns an error or finds the files equal.
    unsigned long diff = 99;
    EXPECT_EQ(CMobFile::CompareFiles(c.x.c_str(), c.y.c_str(), &diff), c.code);
    EXPECT_EQ(diff, c.diff);
  }
}

TEST(CMobFile, NamesAndFixedAnswers) {
  // Only the part after the last dot counts, and a name without a dot gives "" rather than null.
  EXPECT_STREQ(CMobFile::GetExt("a.b.png"), "png");
  EXPECT_STREQ(CMobFile::GetExt("noext"), "");
  // Both kinds of slash separate folders, even mixed in one path.
  EXPECT_STREQ(CMobFile::StripPath("dir/sub\\file.txt"), "file.txt");
  EXPECT_STREQ(CMobFile::StripPath("file.txt"), "file.txt");
  EXPECT_STREQ(CMobFile::StripPath("dir/"), "");
  EXPECT_TRUE(CMobFile::ExcludeFileFromBackup("x"));
  EXPECT_TRUE(CMobFile::ExcludePathFromBackup("x"));
  // Without a Java side: the helper's "cannot ask" answers.
  EXPECT_TRUE(CMobFile::PathExists("/nowhere"));
  EXPECT_FALSE(CMobFile::RemoveDir("/nowhere"));
}

TEST(CMobFile, ExistsAndResourcePaths) {
  DocDir doc;
  doc.write("res/assets/images/hi/a.png", "png");
  engine::FileUtils::instance().setResourceRoots({doc.path() + "res"});
  char dst[CMobFile::kMaxPath];
  EXPECT_EQ(std::string(CMobFile::GetFileWithResPath(dst, "assets/images/hi/a.png")),
            doc.file("res/assets/images/hi/a.png"));
  // Both helpers resolve a relative name against the resource root and must give the same full
  // path.
  EXPECT_EQ(std::string(CMobFile::MakeFullPathFromRelative(dst, "assets/images/hi/a.png")),
            doc.file("res/assets/images/hi/a.png"));
  EXPECT_TRUE(CMobFile::Exists(dst));
  EXPECT_FALSE(CMobFile::Exists(doc.file("res/none").c_str()));
}

TEST(CMobFile, LittleEndianReadersCopyBytes) {
  // One byte in front, so every value sits at an odd address.
  unsigned char data[] = {0xAA, 0x01, 0x02, 0x03, 0x04, 0xFE, 0xFF, 0xFF, 0xFF, 0x01,
                          0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80};
  int i = 0;
  // Each reader returns the address just past the bytes it took, so calls can be chained through a
  // buffer. Bytes 01 02 03 04 give 0x04030201.
  EXPECT_EQ(CMobFile::ReadInt(data + 1, &i), data + 5);
  EXPECT_EQ(i, 0x04030201);
  long l = 0;
  // Four bytes are read whatever the size of long. FE FF FF FF is -2 once the sign is extended;
  // the unsigned reader below must leave the upper half of a wider long zero.
  EXPECT_EQ(CMobFile::ReadLong(data + 5, &l), data + 9);
  EXPECT_EQ(l, -2);
  unsigned long u = 0;
  EXPECT_EQ(CMobFile::ReadUnsignedLong(data + 5, &u), data + 9);
  EXPECT_EQ(u, 0xFFFFFFFEul);
  EXPECT_EQ(CMobFile::ReadDWord(data + 1, &u), data + 5);
  EXPECT_EQ(u, 0x04030201ul);
  bool b = false;
  EXPECT_EQ(CMobFile::ReadBool(data + 9, &b), data + 10);
  EXPECT_TRUE(b);
  unsigned long long amount = 0;
  // The first argument selects the stored width: 12 reads four bytes and moves on by 4, while 13
  // reads eight and moves on by 8.
  EXPECT_EQ(CMobFile::ConvertDWordToCredit(12, data + 10, &amount), data + 14);
  EXPECT_EQ(amount, 0x40302010ull);
  EXPECT_EQ(CMobFile::ConvertDWordToCredit(13, data + 10, &amount), data + 18);
  EXPECT_EQ(amount, 0x8070605040302010ull);
  // The variable still holds the eight-byte value, so the four-byte read has to clear its upper
  // half as well.
  EXPECT_EQ(CMobFile::ConvertDWordToExperience(12, data + 10, &amount), data + 14);
  EXPECT_EQ(amount, 0x40302010ull);
}
