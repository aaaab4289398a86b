/*
 * Serves good images and broken replies from a loopback server and checks what
 * CMobSprite::createWithUrl makes of each over real HTTP. SetUp starts libcurl and registers the
 * routes, so a test only has to pick a path. Texture memory and the last-error globals are shared
 * by the whole process: two of the tests note g_dwTextureMemory first and expect the same figure
 * again after drain().
 */
#include <chrono>
#include <string>

#include "FileService.h"
#include "zidoda_sprites/SpritesTest.h"
#include "engine/ImageCodec.h"
#include "engine/Texture.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobCurlGlobal.h"
#include "zidoda/MobFramework.h"

using ZidOda::g_dwTextureMemory;

namespace {

class UrlSprite : public SpritesTest {
 protected:
  void SetUp() override {
    SpritesTest::SetUp();
    ASSERT_TRUE(MobCurlGlobalInit());
    const std::vector<uint8_t> rgba(6 * 4 * 4, 200);
    ASSERT_TRUE(engine::ImageCodec::writeJpeg(dir.file("photo.jpg"), 6, 4, rgba.data()));
    const std::string png = testsupport::pngBytes(30, 20);
    server.route("/ball.png", 200, png);
    server.route("/photo.jpg", 200, testsupport::TempDir::read(dir.file("photo.jpg")));
    // A PNG ends with a 12-byte IEND chunk: 4 bytes of length, 4 of type, 4 of CRC. Without it the
    // pixel data is still there, yet the image has to count as incomplete.
    server.route("/cut.png", 200, png.substr(0, png.size() - 12));
    server.route("/text.png", 200, "<html>an error page with status 200</html>");
    server.route("/empty.png", 200, "");
  }
  void TearDown() override {
    SpritesTest::TearDown();
    MobCurlGlobalCleanup();
  }

  // Built anew with the fixture for each test, so requests() holds only the downloads of the
  // running test.
  FileService server;
};

TEST_F(UrlSprite, DownloadedImagesBecomeSprites) {
  const uint32_t before = g_dwTextureMemory;
  CMobSprite* ball = CMobSprite::createWithUrl(server.url("/ball.png").c_str());
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->getContentSize(), engine::Size(30, 20));
  // 30 by 20 pixels at 4 bytes each: 2400 bytes more than before.
  EXPECT_EQ(g_dwTextureMemory, before + 30 * 20 * 4);
  EXPECT_EQ(ZidOda::g_nLastErrorValue, 0);
  EXPECT_EQ(draw(ball).quads.size(), 1u);

  CMobSprite* photo = CMobSprite::createWithUrl(server.url("/photo.jpg").c_str());
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->getContentSize(), engine::Size(6, 4));

  const std::vector<FileService::Request> heads = server.requests();
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_NE(heads[0].head.find("GET /ball.png "), std::string::npos);
  EXPECT_NE(heads[0].head.find("User-Agent: libcurl-agent/1.0\r\n"), std::string::npos);

  drain();
  EXPECT_EQ(g_dwTextureMemory, before);
}

TEST_F(UrlSprite, FailedDownloadsAndBadBytesGiveNullWithTheUrlRecorded) {
  const uint32_t before = g_dwTextureMemory;
  const std::string urls[] = {
      server.url("/missing.png"),  // 404 with a body
      server.url("/cut.png"),      server.url("/text.png"), server.url("/empty.png"),
      "http://127.0.0.1:1/ball.png",  // nothing listens
      "file://" + dir.file("photo.jpg"),  // local files are not fetched
      "not a url",
  };
  for (const std::string& url : urls) {
    EXPECT_EQ(CMobSprite::createWithUrl(url.c_str()), nullptr) << url;
    // The value may still be 1 from the round before; the string differs for each URL and so shows
    // that this very call recorded its failure.
    EXPECT_EQ(ZidOda::g_nLastErrorValue, 1) << url;
    EXPECT_EQ(std::string(ZidOda::g_szLastErrorStr), url);
  }
  EXPECT_EQ(CMobSprite::createWithUrl(nullptr), nullptr);
  CMobSprite sprite;
  EXPECT_FALSE(sprite.initWithUrl(server.url("/missing.png").c_str()));
  drain();
  EXPECT_EQ(g_dwTextureMemory, before);
}

// The fetch runs on the main thread: a server that never answers must not stop
// the game for good, and one that sends without end must not fill the memory.
TEST_F(UrlSprite, SilentAndEndlessServersAreCutOff) {
  server.hold("/slow.png");
  CMobSprite::ms_nUrlTimeoutMs = 300;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(CMobSprite::createWithUrl(server.url("/slow.png").c_str()), nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));

  // The timeout is static and would stay at 300 ms. With 10 seconds the size limit, not the clock,
  // is what should end the next download.
  CMobSprite::ms_nUrlTimeoutMs = 10000;
  // A valid 4 by 4 PNG comes first, so a decoder could accept the start of the body; the padding
  // alone already fills the limit, and the PNG's own bytes push the total past it.
  server.route("/huge.png", 200, testsupport::pngBytes(4, 4) + std::string(CMobSprite::kMaxUrlImageBytes, '\0'));
  EXPECT_EQ(CMobSprite::createWithUrl(server.url("/huge.png").c_str()), nullptr);
  EXPECT_EQ(std::string(ZidOda::g_szLastErrorStr), server.url("/huge.png"));
}

TEST_F(UrlSprite, GlobalInitIsOnceAndCleanupAllowsAFreshStart) {
  EXPECT_TRUE(MobCurlGlobalInit());  // already done in SetUp: only reports
  MobCurlGlobalCleanup();
  MobCurlGlobalCleanup();  // nothing left to clean
  ASSERT_TRUE(MobCurlGlobalInit());
  EXPECT_TRUE(CMobSprite::createWithUrl(server.url("/ball.png").c_str()));
}

}  // namespace
