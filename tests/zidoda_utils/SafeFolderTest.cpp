// Writes below the document directory follow no link: another app may have put
// one on any folder the game writes into, or on the file itself.
#include "zidoda/CMobSafeFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "DocDir.h"
#include "support/LogRecorder.h"
#include "zidoda/CMobAtomicFile.h"
#include "zidoda/CMobFile.h"

namespace fs = std::filesystem;

namespace {

TEST(CMobSafeFolder, NothingIsWrittenThroughALinkedFolder) {
  DocDir doc;
  testsupport::TempDir outside;
  outside.write("extras/README.txt", "not the game's");
  fs::create_symlink(outside.path(), doc.file("news"));
  fs::create_symlink(outside.path(), doc.file("downloads"));
  fs::create_directories(doc.file("pack"));
  fs::create_symlink(outside.file("extras"), doc.file("pack/extras"));
  const std::string source = doc.write("picture.png", "picture");
  const struct {
    const char* what;
    bool (*write)(const std::string& source, const std::string& destination);
  } writers[] = {
      {"folder creation", [](const std::string&, const std::string& to) { return CMobFile::CreatePath(to.c_str()); }},
      {"copy", [](const std::string& from, const std::string& to) { return CMobFile::CopyFile(from.c_str(), to.c_str()); }},
      {"atomic copy",
       [](const std::string& from, const std::string& to) { return CMobAtomicFile::ReplaceWithCopy(from.c_str(), to.c_str()); }},
  };
  for (const char* place : {"news/picture.png", "downloads/sub/picture.png", "pack/extras/README.txt"}) {
    for (const auto& w : writers) {
      SCOPED_TRACE(std::string(w.what) + " to " + place);
      testsupport::LogRecorder log;
      errno = 0;
      EXPECT_FALSE(w.write(source, doc.file(place)));
      EXPECT_EQ(errno, ELOOP);
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(log.lines()[0].rfind("refusing to write through the link \"" + doc.path(), 0), 0u) << log.lines()[0];
    }
  }
  EXPECT_EQ(testsupport::TempDir::read(outside.file("extras/README.txt")), "not the game's");
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(outside.path()), fs::recursive_directory_iterator()), 2);

  // A link on the file itself is not followed either.
  const std::string victim = outside.write("victim.txt", "not the game's");
  fs::create_symlink(victim, doc.file("error.dat"));
  EXPECT_FALSE(CMobFile::CopyFile(source.c_str(), doc.file("error.dat").c_str()));
  EXPECT_EQ(testsupport::TempDir::read(victim), "not the game's");
}

// The document directory itself is where the platform put it, a link or not;
// only what lies below it is held to the rule.
TEST(CMobSafeFolder, TheDocumentDirectoryMayBeReachedThroughALink) {
  testsupport::TempDir real;
  testsupport::TempDir holder;
  fs::create_symlink(real.path(), holder.file("data"));
  engine::FileUtils::instance().setWritablePath(holder.file("data/"));
  const std::string news = std::string(CMobFile::GetDocPath()) + "news";
  ASSERT_TRUE(CMobFile::CreatePath((news + "/sub").c_str()));
  const std::string source = real.write("picture.png", "picture");
  EXPECT_TRUE(CMobAtomicFile::ReplaceWithCopy(source.c_str(), (news + "/sub/picture.png").c_str()));
  EXPECT_EQ(testsupport::TempDir::read(real.file("news/sub/picture.png")), "picture");
  CMobSafeFolder folder;
  EXPECT_TRUE(folder.Open((news + "/./sub/").c_str(), false));
  EXPECT_FALSE(folder.Open((news + "/../news").c_str(), false));  // no way back up
  EXPECT_FALSE(folder.Open((news + "/missing").c_str(), false));
}

}  // namespace
