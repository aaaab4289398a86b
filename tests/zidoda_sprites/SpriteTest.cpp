/*
 * Checks what a sprite adds to the texture memory counter and takes back, what a failed load
 * leaves in the last-error record, and where a solid rectangle lands on screen. SetUp writes the
 * images and loads one atlas, so the tests can create sprites by file, by frame name or from a
 * texture. The counter is global, so tests compare it with a value read beforehand and drain the
 * autorelease pool first, because sprites waiting there still count.
 */
#include <functional>
#include <string>

#include "SpritesTest.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/CMobSpriteSheet.h"
#include "zidoda/MobFramework.h"

using ZidOda::g_dwTextureMemory;

namespace {

class MobSprite : public SpritesTest {
 protected:
  void SetUp() override {
    // Has to run first: it fills the asset directories from which imagePath and sheetPath build
    // their names.
    SpritesTest::SetUp();
    testsupport::writePng(dir, imagePath("ball.png"), 40, 20);
    testsupport::writePng(dir, imagePath("big.png"), 64, 64);
    testsupport::AtlasSpec spec;
    spec.frames = 3;
    testsupport::writeAtlas(dir, sheetPath("walk.plist"), spec);  // texture 24 x 8
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes still look like an
    // image but hold no complete pixel data.
    dir.write(imagePath("cut.png"), testsupport::pngBytes(16, 16).substr(0, 40));
    // Sprites made by frame name find their frame in this cache, so the atlas has to be loaded
    // beforehand.
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheetPath("walk.plist")));
  }
};

struct MemoryCase {
  const char* what;
  // A function rather than a finished sprite, so that creation happens inside the loop, after the
  // counter has been read.
  std::function<CMobSprite*()> make;
  // Counts the whole texture at 4 bytes a pixel, even if the sprite shows one part of it:
  // frame_0002.png counts 24 * 8 * 4 = 768, not 8 * 8 * 4 = 256. The solid rectangle covers 768 by
  // 1024 but is one stretched pixel, hence 4.
  uint32_t bytes;  // while alive
};

TEST_F(MobSprite, EverySpriteGivesBackTheMemoryItCounted) {
  const uint8_t pixels[3 * 2 * 4] = {};
  const std::string ball = imagePath("ball.png"), walk = sheetPath("walk.plist"), png = imagePath("big.png");
  const MemoryCase cases[] = {
      {"image", [&] { return CMobSprite::create(ball.c_str()); }, 40 * 20 * 4},
      {"frame name", [] { return CMobSprite::createWithSpriteFrameName("frame_0002.png"); }, 24 * 8 * 4},
      {"texture",
       [&] { return CMobSprite::createWithTexture(engine::Texture::createWithPixels(pixels, 3, 2)); }, 3 * 2 * 4},
      {"solid rectangle", [] { return CMobSprite::CreateTexture(0, 0, 768, 1024, 0, 0, 0, 160); }, 4},
      {"atlas sheet", [&] { return CMobSpriteSheet::create(walk.c_str(), nullptr); }, 24 * 8 * 4},
      {"image sheet", [&] { return CMobSpriteSheet::create(ball.c_str(), nullptr); }, 40 * 20 * 4},
      {"sheet of a missing image", [] { return CMobSpriteSheet::create("assets/images/hi/none.png", nullptr); }, 0},
      {"sheet of a missing atlas", [] { return CMobSpriteSheet::create("assets/sheets/hi/none.plist", nullptr); }, 0},
  };
  for (const MemoryCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Sprites left over from the case before must go before the counter is read, or their bytes
    // would come off in the middle of this case.
    drain();
    const uint32_t before = g_dwTextureMemory;
    CMobSprite* sprite = c.make();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetMemoryUsage(), c.bytes);
    sprite->retain();
    drain();  // the pool drops the factories' own temporaries too
    // A sprite that shows a bigger texture later still takes back what it counted.
    EXPECT_EQ(g_dwTextureMemory, before + c.bytes);
    // big.png takes 64 * 64 * 4 = 16384 bytes. If the ball sprite gave back the size of its
    // present texture instead of the 3200 bytes it had counted, the counter would end 13184 too
    // low.
    sprite->setDisplayFrame(engine::SpriteFrame::create(engine::TextureCache::instance().addImage(png),
                                                        engine::Rect(0, 0, 64, 64)));
    // Drops the last reference, so the sprite is destroyed here and the counter can be read at
    // once.
    sprite->release();
    EXPECT_EQ(g_dwTextureMemory, before);
  }
}

TEST_F(MobSprite, FailedLoadsRecordTheNameAndReturnNull) {
  const std::string missing = imagePath("none.png"), cut = imagePath("cut.png");
  const uint32_t before = g_dwTextureMemory;
  for (const std::string& file : {missing, cut}) {
    // Clears the record, so the second file cannot pass on the error left by the first.
    MobSetLastError(0, nullptr);
    EXPECT_EQ(CMobSprite::create(file.c_str()), nullptr) << file;
    char text[ZidOda::kMobLastErrorSize];
    EXPECT_EQ(MobGetLastError(text), 1);
    EXPECT_EQ(std::string(text), file);
  }
  // The atlas has three frames, so this name is unknown. The record then holds the frame name, as
  // there is no path.
  EXPECT_EQ(CMobSprite::createWithSpriteFrameName("frame_0009.png"), nullptr);
  EXPECT_EQ(ZidOda::g_nLastErrorValue, 1);
  EXPECT_STREQ(ZidOda::g_szLastErrorStr, "frame_0009.png");

  // 7 differs from the 1 that a failed load records, so any write to the record would show.
  MobSetLastError(7, "kept");
  EXPECT_EQ(CMobSprite::createWithTexture(nullptr), nullptr);
  EXPECT_EQ(ZidOda::g_nLastErrorValue, 7);  // no error recorded for textures
  EXPECT_STREQ(ZidOda::g_szLastErrorStr, "kept");

  ASSERT_TRUE(CMobSprite::create(imagePath("ball.png").c_str()));
  EXPECT_EQ(ZidOda::g_nLastErrorValue, 0);  // a success clears the record
  drain();
  // Failed loads counted nothing, and the drained ball sprite has given back its bytes.
  EXPECT_EQ(g_dwTextureMemory, before);
}

TEST_F(MobSprite, SolidRectangleCoversItsDesignArea) {
  using namespace ZidOda;
  // A window of half the design size: every factor 0.5.
  g_nWidth = 384;
  g_nHeight = 512;
  g_fCommonScaleX = g_fCommonScaleY = g_fPosScaleX = g_fPosScaleY = 0.5f;

  CMobSprite* dimmer = CMobSprite::CreateTexture(0, 0, 768, 1024, 0, 0, 0, 160);
  ASSERT_TRUE(dimmer);
  const auto& full = draw(dimmer).quads.at(0);
  EXPECT_EQ(full.bounds(), engine::Rect(0, 0, 384, 512));
  EXPECT_EQ(full.color(), engine::Rgba(0, 0, 0, 160));
  EXPECT_EQ(full.corners[0].uv, engine::Vec2(0, 1));  // the one pixel stretched, not tiled
  EXPECT_EQ(full.corners[2].uv, engine::Vec2(1, 0));

  // Top-left at design (101, 200): x 50.5 + 0.5 -> 51, y 512 - (100 + 0.5 -> 100).
  CMobSprite* panel = CMobSprite::CreateTexture(101, 200, 60, 40, 64, 64, 128, 255);
  ASSERT_TRUE(panel);
  // The anchor is the top-left corner because design y runs downwards while screen y runs upwards.
  EXPECT_EQ(panel->getAnchorPoint(), engine::Vec2(0, 1));
  // The top edge is at 512 - 100 = 412 and the height is 40 * 0.5 = 20, so the bounds begin at y
  // 392. The width is 60 * 0.5 = 30.
  EXPECT_EQ(draw(panel).quads.at(0).bounds(), engine::Rect(51, 392, 30, 20));
}

}  // namespace
