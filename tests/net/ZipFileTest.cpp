/*
 * Builds small archives with writeZip, unpacks them with CMobZipFile::Extract and looks at what is
 * on disk afterwards. SetUp makes docs/content/ the writable path, and Extract puts files in a
 * folder below it. The refusal tests place a harmless entry before the bad one: if that first file
 * exists afterwards, Extract wrote something before it had checked the whole archive.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "ZipWriter.h"
#include "engine/FileUtils.h"
#include "support/TempDir.h"
#include "zidoda/CMobFile.h"
#include "zidoda/CMobZipFile.h"
#include "zidoda/MobLocalName.h"

namespace {

// lstat does not follow links, so a symbolic link is not taken for a regular file, whatever it
// points to.
bool isFile(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// stat follows links, so a link to a directory counts as one here.
bool isDir(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The download content directory is docs/content/; archives live next to it, so
// anything escaping the content directory lands where the test can see it.
class ZipFile : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::instance().setWritablePath(content);
    ASSERT_EQ(std::string(CMobFile::GetDownloadContentPath()), content);
    ASSERT_TRUE(CMobFile::CreatePath(content.c_str()));
  }
  // A later call with the same name overwrites the archive. The check is an EXPECT because gtest's
  // ASSERT macros need a function returning void.
  std::string archive(const std::vector<ZipEntry>& entries, const std::string& name = "pack.zip") {
    const std::string path = docs.file(name);
    EXPECT_TRUE(writeZip(path, entries));
    return path;
  }

  testsupport::TempDir docs;
  // Must stay below docs: members are initialised in declaration order, and this one calls
  // docs.file().
  const std::string content = docs.file("content/");
};

TEST_F(ZipFile, EntriesAreUnpackedWithTheirDirectories) {
  const std::string big(200000, 'q');
  // Only levels/ has a directory entry; levels/deep/ and sheets/hi/ must be created from the file
  // names. level_02.txt is stored without compression, so both methods are read.
  const std::string zip = archive({{"levels/", ""},
                                   {"levels/level_01.txt", "wave,1"},
                                   {"levels/deep/level_02.txt", "wave,2", false, true},
                                   {"sheets/hi/sheet.plist", big},
                                   {"top.txt", ""}});
  ASSERT_TRUE(CMobZipFile::Extract(zip.c_str(), "pack"));
  const std::string root = content + "pack/";
  EXPECT_TRUE(isDir(root + "levels"));
  EXPECT_EQ(testsupport::TempDir::read(root + "levels/level_01.txt"), "wave,1");
  EXPECT_EQ(testsupport::TempDir::read(root + "levels/deep/level_02.txt"), "wave,2");
  EXPECT_EQ(testsupport::TempDir::read(root + "sheets/hi/sheet.plist"), big);  // no directory entries
  EXPECT_TRUE(isFile(root + "top.txt"));

  // "" is the content directory itself; a folder without '/' gets one.
  ASSERT_TRUE(CMobZipFile::Extract(zip.c_str(), ""));
  EXPECT_EQ(testsupport::TempDir::read(content + "levels/level_01.txt"), "wave,1");
  ASSERT_TRUE(CMobZipFile::Extract(zip.c_str(), "a/b/"));
  EXPECT_TRUE(isFile(content + "a/b/top.txt"));
}

TEST_F(ZipFile, HostileEntriesAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* what;
    ZipEntry entry;
  };
  const std::vector<Case> cases = {
      {"absolute", {docs.file("abs.txt"), "x"}},
      {"parent", {"../up.txt", "x"}},
      {"parent further in", {"a/../../up.txt", "x"}},
      {"parent as directory", {"a/../../updir/", ""}},
      {"parent at the end", {"a/..", "x"}},
      {"backslash parent", {"..\\up.txt", "x"}},
      {"backslash inside", {"a\\..\\..\\up.txt", "x"}},
      {"drive letter", {"C:up.txt", "x"}},
      {"drive root", {"C:\\up.txt", "x"}},
      {"control character", {"a\nb.txt", "x"}},
      {"symbolic link", {"link", docs.path(), true}},
      {"link to a file outside", {"levels/passwd", "/etc/passwd", true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string zip = archive({{"good/first.txt", "fine"}, c.entry}, "hostile.zip");
    EXPECT_FALSE(CMobZipFile::Extract(zip.c_str(), "pack"));
    EXPECT_FALSE(isFile(content + "pack/good/first.txt"));
    // The root is content/pack/, so "../up.txt" and "a/../../up.txt" would both end up at
    // content/up.txt, while the absolute name would give abs.txt beside content/.
    for (const char* outside : {"up.txt", "abs.txt", "updir", "content/up.txt", "content/link"})
      EXPECT_FALSE(isFile(docs.file(outside)) || isDir(docs.file(outside))) << outside;
  }
}

TEST_F(ZipFile, TheGamesOwnFilesInTheContentDirectoryAreNeverReplaced) {
  MobReserveLocalName("pogwump.dat");
  const std::string save = docs.write("content/pogwump.dat", "progress");
  // These are other ways to reach the reserved file: a "./" prefix, another case, which hits the
  // same file where the file system ignores case, and the ".tmp" suffix that CMobAtomicFile gives
  // its temporary file.
  for (const char* name : {"pogwump.dat", "./pogwump.dat", "POGWUMP.DAT", "pogwump.dat.tmp"}) {
    SCOPED_TRACE(name);
    const std::string zip = archive({{"fine.txt", "x"}, {name, "overwritten"}}, "save.zip");
    for (const char* folder : {"", "./"}) EXPECT_FALSE(CMobZipFile::Extract(zip.c_str(), folder)) << folder;
    EXPECT_FALSE(isFile(content + "fine.txt"));  // refused before anything was written
    EXPECT_EQ(testsupport::TempDir::read(save), "progress");
  }
  // The same name inside a folder is an ordinary file.
  ASSERT_TRUE(CMobZipFile::Extract(archive({{"pogwump.dat", "level pack"}}).c_str(), "pack"));
  EXPECT_EQ(testsupport::TempDir::read(content + "pack/pogwump.dat"), "level pack");
}

TEST_F(ZipFile, UnsafeFoldersAndNullArgumentsAreRefused) {
  const std::string zip = archive({{"x.txt", "x"}});
  for (const char* folder : {"../", "a/../..", "/abs/", "a\\..\\..\\"})
    EXPECT_FALSE(CMobZipFile::Extract(zip.c_str(), folder)) << folder;
  // Null is refused, unlike "", which means the content directory itself.
  EXPECT_FALSE(CMobZipFile::Extract(zip.c_str(), nullptr));
  EXPECT_FALSE(CMobZipFile::Extract(nullptr, "pack"));
  EXPECT_FALSE(isFile(docs.file("x.txt")));
}

TEST_F(ZipFile, DamagedArchivesFail) {
  const std::string whole = testsupport::TempDir::read(
      archive({{"a.txt", std::string(5000, 'a')}, {"b.txt", "bbbbbbbbbbbbbbbbbbbbbbbb", false, true}}));
  // A ZIP is read from the end record in its last 22 bytes. Each cut loses at least 10 bytes of
  // it: nothing left, the 30 bytes of the first entry's fixed header, half the archive, and all
  // but the last 10 bytes.
  for (const std::size_t keep : {std::size_t{0}, std::size_t{30}, whole.size() / 2, whole.size() - 10}) {
    const std::string cut = docs.write("cut.zip", whole.substr(0, keep));
    EXPECT_FALSE(CMobZipFile::Extract(cut.c_str(), "cut")) << keep;
  }
  EXPECT_FALSE(CMobZipFile::Extract(docs.file("missing.zip").c_str(), "cut"));

  // A flipped byte in the stored entry's data: the CRC check fails, no file is left.
  std::string flipped = whole;
  // b.txt is stored, so its text stands in the archive as it is and can be found; the CRC in the
  // headers still belongs to the old text.
  const std::size_t at = flipped.find("bbbbbbbb");
  ASSERT_NE(at, std::string::npos);
  flipped[at] = 'c';
  const std::string bad = docs.write("bad.zip", flipped);
  EXPECT_FALSE(CMobZipFile::Extract(bad.c_str(), "bad"));
  EXPECT_FALSE(isFile(content + "bad/b.txt"));
}

TEST_F(ZipFile, ArchivesBeyondTheSizeLimitAreRefused) {
  // The zeros deflate to a tiny fraction of their size, so it is the unpacked size that counts.
  // small.txt is within the limit and comes first, but one oversized entry refuses the whole
  // archive.
  const std::string zip =
      archive({{"small.txt", "s"}, {"huge.bin", std::string(CMobZipFile::kMaxEntryBytes + 1, '\0')}});
  EXPECT_FALSE(CMobZipFile::Extract(zip.c_str(), "big"));
  EXPECT_FALSE(isFile(content + "big/small.txt"));
  EXPECT_FALSE(isFile(content + "big/huge.bin"));
}

}  // namespace
