#include "MediaTest.h"
#include "engine/internal/MediaCaches.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/headless/NullRenderer.h"

#include <iterator>
#include <vector>

using engine::Texture;
using engine::TextureCache;

namespace {

class TextureCacheTest : public MediaTest {
 protected:
  TextureCache& cache = TextureCache::instance();
};

TEST_F(TextureCacheTest, LoadsOnceUnderOneKeyForEverySpelling) {
  testsupport::writePng(dir, "assets/images/hi/ball.png", 12, 7);
  std::string error;
  Texture* tex = cache.addImage("assets/images/hi/ball.png", &error);
  ASSERT_TRUE(tex) << error;
  EXPECT_EQ(tex->getPixelsWide(), 12);
  EXPECT_EQ(tex->getPixelsHigh(), 7);
  EXPECT_EQ(tex->getPixelFormat(), engine::PixelFormat::RGBA8888);
  EXPECT_EQ(tex->getKey(), dir.file("assets/images/hi/ball.png"));
  // The redundant dot and double slash resolve to the same file, so the existing object comes back
  // and the count stays at 1.
  EXPECT_EQ(cache.addImage("assets/images/./hi//ball.png"), tex);
  EXPECT_EQ(cache.find(dir.file("assets/images/hi/ball.png")), tex);
  EXPECT_EQ(cache.count(), 1u);
  EXPECT_EQ(cache.find("assets/images/hi/other.png"), nullptr);  // find never loads
}

TEST_F(TextureCacheTest, BrokenOrMissingImagesGiveNullAndAReason) {
  const std::string png = testsupport::pngBytes(8, 8);
  // Half a PNG still starts with a valid signature, so this failure has to be detected while
  // decoding, unlike the plain text and the empty file.
  dir.write("assets/cut.png", png.substr(0, png.size() / 2));
  dir.write("assets/text.png", "not an image at all");
  dir.write("assets/empty.png", "");
  for (const char* name : {"assets/missing.png", "assets/cut.png", "assets/text.png", "assets/empty.png"}) {
    std::string error;
    EXPECT_EQ(cache.addImage(name, &error), nullptr) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  EXPECT_EQ(cache.count(), 0u);
}

TEST_F(TextureCacheTest, RemovingUnusedKeepsWhatSomeoneHolds) {
  testsupport::writePng(dir, "assets/a.png", 2, 2);
  testsupport::writePng(dir, "assets/b.png", 2, 2);
  Texture* kept = cache.addImage("assets/a.png");
  // This is the one reference from outside the cache, and it is what separates a.png from b.png in
  // the sweep.
  kept->retain();
  cache.addImage("assets/b.png");
  cache.removeUnusedTextures();
  EXPECT_EQ(cache.find("assets/a.png"), kept);
  EXPECT_EQ(cache.find("assets/b.png"), nullptr);

  cache.removeAllTextures();
  EXPECT_EQ(cache.count(), 0u);
  EXPECT_EQ(kept->getPixelsWide(), 2);  // still alive for its holder
  Texture* again = cache.addImage("assets/a.png");
  // The old texture is still alive, so the new one cannot have reused its address, and different
  // pointers do mean a second load.
  EXPECT_NE(again, kept);
  kept->release();
}

TEST_F(TextureCacheTest, MediaPurgeDropsTexturesOfSpritesThatAreGone) {
  testsupport::writePng(dir, "assets/a.png", 4, 4);
  engine::Sprite* sprite = engine::Sprite::create("assets/a.png");
  ASSERT_TRUE(sprite);
  // The test owns the sprite from here on, so drain() cannot destroy it and its release() below
  // decides when the texture loses its user.
  sprite->retain();
  drain();
  engine::purgeMediaCaches();
  EXPECT_TRUE(cache.find("assets/a.png"));  // the sprite still shows it
  sprite->release();
  engine::Director::get().purgeCaches();  // every director's purge includes the media
  EXPECT_FALSE(cache.find("assets/a.png"));
}

TEST_F(TextureCacheTest, HeadlessUploadsSizeOnlyAndFreesWithTheTexture) {
  testsupport::writePng(dir, "assets/a.png", 5, 3);
  Texture* tex = cache.addImage("assets/a.png");
  // Adding an image does not need a renderer. The upload happens when an id is first asked for,
  // and the id is then remembered.
  const engine::TextureId id = tex->idFor(renderer);
  ASSERT_NE(id, engine::kNoTexture);
  EXPECT_EQ(tex->idFor(renderer), id);  // uploaded once
  ASSERT_EQ(renderer.liveTextures().count(id), 1u);
  EXPECT_EQ(renderer.liveTextures().at(id).width, 5);

  cache.reloadAllTextures();  // a rebuilt context: the next use uploads again
  const engine::TextureId again = tex->idFor(renderer);
  // The old id belongs to the lost context, so a new one must be issued although the Texture
  // object is the same.
  EXPECT_NE(again, id);

  cache.removeAllTextures();
  // Dropping the last reference also has to remove the entry from the renderer, or its texture
  // memory would leak.
  EXPECT_EQ(renderer.liveTextures().count(again), 0u);
}

TEST_F(TextureCacheTest, TexturesFromPixelsAndFromEncodedBytes) {
  const uint8_t white[4] = {255, 255, 255, 255};
  Texture* pixel = Texture::createWithPixels(white, 1, 1);
  ASSERT_TRUE(pixel);
  EXPECT_EQ(pixel->getPixelsWide(), 1);
  EXPECT_EQ(Texture::createWithPixels(nullptr, 1, 1), nullptr);

  const std::string png = testsupport::pngBytes(6, 9);
  Texture* fetched = Texture::createWithImageData(reinterpret_cast<const uint8_t*>(png.data()), png.size(),
                                                  "http://host/pic.png");
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->getPixelsHigh(), 9);
  std::string error;
  // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 30 bytes end inside the header.
  EXPECT_EQ(Texture::createWithImageData(reinterpret_cast<const uint8_t*>(png.data()), 30, "cut", &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(cache.count(), 0u);  // neither goes into the file cache
}

}  // namespace

namespace {

// A drawing backend in all but the drawing: it wants the decoded pixels, and an
// upload takes a millisecond per pixel on the test's clock.
class PixelTakingRenderer : public engine::NullRenderer {
 public:
  bool wantsPixels() const override { return true; }
  engine::TextureId upload(const std::string& key, int w, int h, const uint8_t* rgba) override {
    pixels += long(w) * h;
    now += 0.001 * w * h;
    return NullRenderer::upload(key, w, h, rgba);
  }
  long pixels = 0;
  double now = 0;
};

TEST_F(TextureCacheTest, UploadsShareOutABudgetOfTimeOverCalls) {
  const int sides[] = {16, 16, 64, 16, 16, 16};  // 256-pixel ones and one of 4096
  for (size_t i = 0; i < std::size(sides); ++i)
    testsupport::writePng(dir, "assets/t" + std::to_string(i) + ".png", sides[i], sides[i]);
  for (size_t i = 0; i < std::size(sides); ++i) cache.addImage("assets/t" + std::to_string(i) + ".png");

  PixelTakingRenderer drawing;
  cache.setUploadClock([&drawing] { return drawing.now; });
  constexpr double kBudget = 0.6;  // two small ones; the large one takes 4 s
  std::vector<long> perCall;
  bool done = false;
  for (int call = 0; call < 10 && !done; ++call) {
    const long before = drawing.pixels;
    done = cache.uploadFor(drawing, kBudget);
    perCall.push_back(drawing.pixels - before);
  }
  EXPECT_TRUE(done);
  EXPECT_EQ(perCall, (std::vector<long>{512, 4096, 512, 256}));  // the big one alone
  EXPECT_TRUE(cache.uploadFor(drawing, kBudget));  // nothing left: nothing more goes up
  EXPECT_EQ(drawing.pixels, 5 * 256 + 4096);
  cache.setUploadClock({});

  engine::NullRenderer headless;  // no pixels to decode: all at once
  EXPECT_TRUE(cache.uploadFor(headless, 0));
  for (size_t i = 0; i < std::size(sides); ++i)
    EXPECT_TRUE(cache.find("assets/t" + std::to_string(i) + ".png")->isUploadedTo(headless));
  cache.removeAllTextures();
}

}  // namespace
