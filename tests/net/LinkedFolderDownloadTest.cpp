// Another app on the device may plant links in the document directory: a download
// is never written through one, whether on a folder on its way or on its
// temporary name.
#include <filesystem>

#include "NetTest.h"

namespace fs = std::filesystem;

namespace {

class LinkedFolderDownload : public NetTest {
 protected:
  // Sends a download of /data.txt into `path` and waits for its answer.
  const Delivery& download(const std::string& path) {
    CMobHttpRequest* request = makeRequest(CMobHttpRequest::kMobHttpDownload, server.url("/data.txt"));
    request->setFilePath(path.c_str());
    const std::size_t before = receiver.got.size();
    send(request);
    EXPECT_TRUE(framesUntil([&] { return receiver.got.size() > before; }));
    return receiver.got.back();
  }
};

TEST_F(LinkedFolderDownload, NoFolderOnTheWayMayBeALink) {
  server.route("/data.txt", 200, "downloaded");
  testsupport::TempDir outside;
  fs::create_symlink(outside.path(), docs.file("downloads"));
  fs::create_symlink(outside.path(), docs.file("news"));
  for (const char* name : {"downloads/data.txt", "news/sub/data.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(download(docs.file(name)).succeed);
    EXPECT_TRUE(fs::is_empty(outside.path()));
  }
}

TEST_F(LinkedFolderDownload, ALinkOnTheTemporaryNameIsReplacedNotFollowed) {
  server.route("/data.txt", 200, "downloaded");
  testsupport::TempDir outside;
  const std::string victim = outside.write("victim.txt", "not the game's");
  const std::string path = docs.file("data.txt");
  auto* probe = new CMobHttpRequest();
  probe->setFilePath(path.c_str());
  fs::create_symlink(victim, probe->getTempFilePath());
  probe->release();
  ASSERT_TRUE(download(path).succeed);
  EXPECT_EQ(testsupport::TempDir::read(path), "downloaded");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
  EXPECT_EQ(testsupport::TempDir::read(victim), "not the game's");
}

}  // namespace
