#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/InitGlobals.h"
#include "save/SavedGame.h"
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

// The game's own files sit in the content directory. However an entry spells
// them, as a file or a folder and in whatever folder, none may be created or
// replaced: the save and its copies keep their bytes and later saves still work.
TEST_F(ZipFile, TheGamesOwnFilesAreNeverReplacedOrBlocked) {
  ReserveSaveFileNames();
  const std::vector<std::string> kept = {"pogwump.dat", "backup_pogwump.dat", "error.dat",
                                         "reset_20240101_000000_pogwump.dat"};
  for (const std::string& name : kept) docs.write("content/" + name, "the game's " + name);
  const char* const hostile[] = {
      "pogwump.dat", ".//pogwump.dat", "././/backup_pogwump.dat", ".//error.dat", "POGWUMP.DAT",
      "reset_20240101_000000_pogwump.dat", "pogwump.dat.tmp/", "backup_pogwump.dat.tmp/", ".//pogwump.dat.tmp/x",
      "pack/pogwump.dat.tmp/", "pack/./pogwump.dat", "pogwump.dat.part"};
  for (const char* name : hostile) {
    SCOPED_TRACE(name);
    const std::string zip = archive({{"fine.txt", "x"}, {name, "overwritten"}}, "save.zip");
    for (const char* folder : {"", "./", ".//"}) EXPECT_FALSE(CMobZipFile::Extract(zip.c_str(), folder)) << folder;
    EXPECT_FALSE(isFile(content + "fine.txt"));  // refused before anything was written
  }
  // A folder given for the archive is held to the same rule.
  const std::string zip = archive({{"x.txt", "x"}});
  for (const char* folder : {"pogwump.dat.tmp", "./backup_pogwump.dat.tmp/", "error.dat/sub"})
    EXPECT_FALSE(CMobZipFile::Extract(zip.c_str(), folder)) << folder;

  for (const std::string& name : kept) EXPECT_EQ(testsupport::TempDir::read(content + name), "the game's " + name);
  for (const char* temp : {"pogwump.dat.tmp", "backup_pogwump.dat.tmp", "pack"})
    EXPECT_FALSE(isDir(content + temp) || isFile(content + temp)) << temp;
  ASSERT_TRUE(SaveSettings());
  EXPECT_EQ(testsupport::TempDir::read(content + "backup_pogwump.dat"),
            testsupport::TempDir::read(content + "pogwump.dat"));
}

// An update that fails half-way must not cost the player what an earlier one
// installed: the damaged entry is unpacked beside the file and never replaces it.
TEST_F(ZipFile, AFailedEntryLeavesTheInstalledFileAsItWas) {
  const std::string installed = docs.write("content/downloads/extras/README.txt", "installed text");
  const std::string whole = testsupport::TempDir::read(
      archive({{"extras/first.txt", "new first"}, {"extras/README.txt", "replacement text", false, true}}));
  std::string damaged = whole;
  const std::size_t at = damaged.find("replacement");
  ASSERT_NE(at, std::string::npos);
  damaged[at] = 'R';  // the CRC no longer matches
  const std::string bad = docs.write("bad.zip", damaged);
  EXPECT_FALSE(CMobZipFile::Extract(bad.c_str(), "downloads"));
  EXPECT_EQ(testsupport::TempDir::read(installed), "installed text");
  EXPECT_EQ(testsupport::TempDir::read(content + "downloads/extras/first.txt"), "new first");
  EXPECT_FALSE(isFile(installed + ".part"));

  // The whole archive then replaces it, leaving no part file either.
  ASSERT_TRUE(CMobZipFile::Extract(docs.write("good.zip", whole).c_str(), "downloads"));
  EXPECT_EQ(testsupport::TempDir::read(installed), "replacement text");
  EXPECT_FALSE(isFile(installed + ".part"));
}

// Folders the content directory holds may have been swapped for links by another
// program: nothing is unpacked through one, at any depth.
TEST_F(ZipFile, NothingIsUnpackedThroughALinkedFolder) {
  testsupport::TempDir outside;
  const std::string victim = outside.write("extras/README.txt", "not the game's");
  const std::string zip = archive({{"extras/", ""}, {"extras/README.txt", "written through"}, {"new.txt", "x"}});
  const struct {
    const char* what;
    std::string link;
    std::string to;
    const char* folder;
  } cases[] = {
      {"the archive's folder", content + "downloads", outside.path(), "downloads"},
      {"a folder on its way", content + "news", outside.path(), "news/pack"},
      {"a folder inside it", content + "pack/extras", outside.file("extras"), "pack"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::create_directories(std::filesystem::path(c.link).parent_path());
    std::filesystem::create_symlink(c.to, c.link);
    EXPECT_FALSE(CMobZipFile::Extract(zip.c_str(), c.folder));
    EXPECT_EQ(testsupport::TempDir::read(victim), "not the game's");
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(outside.path()),
                            std::filesystem::recursive_directory_iterator()),
              2);  // extras/ and its README
  }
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
