/*
 * Creates sprites from images, textures and atlas frames and checks the quads they draw. Each test
 * puts a picture in place, builds a sprite, draws it through the fixture and compares corner
 * positions with texture coordinates. Corners run counter-clockwise from the bottom left, with y
 * pointing up on screen and v pointing down the image.
 */
#include "MediaTest.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"

using engine::Sprite;

namespace {

class SpriteTest : public MediaTest {};

TEST_F(SpriteTest, ImageSpriteDrawsItsTextureCentredOnItsPosition) {
  testsupport::writePng(dir, "assets/images/hi/ball.png", 40, 20);
  Sprite* ball = Sprite::create("assets/images/hi/ball.png");
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->getContentSize(), engine::Size(40, 20));
  EXPECT_EQ(ball->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  ball->setPosition(100, 200);
  ball->setColor(engine::Rgb(10, 20, 30));
  ball->setOpacity(128);

  // The 40 x 20 image centred on (100, 200) spans x 80..120 and y 190..210.
  const auto& frame = draw(ball);
  ASSERT_EQ(frame.quads.size(), 1u);
  const auto& q = frame.quads[0];
  EXPECT_EQ(q.texture, dir.file("assets/images/hi/ball.png"));
  EXPECT_EQ(q.node, ball);
  EXPECT_EQ(q.color(), engine::Rgba(10, 20, 30, 128));
  expectCorner(q.corners[0], 80, 190, 0, 1);  // bottom-left shows the image's last row
  expectCorner(q.corners[2], 120, 210, 1, 0);
  EXPECT_EQ(ball->getDisplayFrame()->getTexture(), ball->getTexture());
}

TEST_F(SpriteTest, MissingImagesAndFramesGiveNull) {
  EXPECT_EQ(Sprite::create("assets/images/hi/none.png"), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("none.png"), nullptr);
  EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
  // A sprite without an image is valid and acts as a plain container: it is created but
  // contributes no quad.
  Sprite* container = Sprite::create();
  ASSERT_TRUE(container);
  EXPECT_TRUE(draw(container).quads.empty());
}

TEST_F(SpriteTest, TrimmedAndRotatedFramesDrawUprightAtTheirOffset) {
  // A 10 x 4 image, trimmed from 16 x 8 and nudged right by 1 and up by 1; stored
  // rotated, it covers 4 x 10 pixels at (20, 0) of a 32 x 16 texture.
  dir.write("assets/sheets/t.plist",
            "<plist><dict><key>frames</key><dict><key>t.png</key><dict>"
            "<key>frame</key><string>{{20,0},{10,4}}</string><key>offset</key><string>{1,1}</string>"
            "<key>rotated</key><true/><key>sourceSize</key><string>{16,8}</string>"
            "</dict></dict></dict></plist>");
  testsupport::writePng(dir, "assets/sheets/t.png", 32, 16);
  ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("assets/sheets/t.plist"));
  Sprite* s = Sprite::createWithSpriteFrameName("t.png");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->getContentSize(), engine::Size(16, 8));  // untrimmed, so anchors do not jump
  // With the anchor and position at the origin, the drawn corners equal the trimmed image's
  // offsets inside the 16 x 8 box.
  s->setAnchorPoint(engine::Vec2(0, 0));

  // The reference points into the frame that draw() returns, and at() throws if nothing was drawn
  // instead of reading past the end.
  const auto& q = draw(s).quads.at(0);
  // Trimmed image starts at ((16 - 10) / 2 + 1, (8 - 4) / 2 + 1) = (4, 3).
  const float u0 = 20.f / 32, u1 = 24.f / 32, v1 = 10.f / 16;
  expectCorner(q.corners[0], 4, 3, u0, 0);    // upright bottom-left = stored top-left
  expectCorner(q.corners[1], 14, 3, u0, v1);  // bottom-right = stored bottom-left
  expectCorner(q.corners[2], 14, 7, u1, v1);
  expectCorner(q.corners[3], 4, 7, u1, 0);
}

TEST_F(SpriteTest, TextureRectLargerThanTheTextureStretchesIt) {
  const uint8_t white[4] = {255, 255, 255, 255};
  Sprite* panel = Sprite::createWithTexture(engine::Texture::createWithPixels(white, 1, 1));
  ASSERT_TRUE(panel);
  // The rectangle sets the drawn size, but the texture is one pixel, so the coordinates must stay
  // within 0..1 and not grow to 768 and 1024.
  panel->setTextureRect(engine::Rect(0, 0, 768, 1024));
  // Anchoring the top left at y = 1024 makes the panel cover y 0..1024.
  panel->setAnchorPoint(engine::Vec2(0, 1));
  panel->setPosition(0, 1024);
  EXPECT_EQ(panel->getContentSize(), engine::Size(768, 1024));
  const auto& q = draw(panel).quads.at(0);
  expectCorner(q.corners[0], 0, 0, 0, 1);
  expectCorner(q.corners[2], 768, 1024, 1, 0);
}

TEST_F(SpriteTest, DisplayFrameSwitchesImageAndSize) {
  testsupport::AtlasSpec spec;
  spec.frames = 2;
  testsupport::writeAtlas(dir, "assets/sheets/s.plist", spec);
  auto& frames = engine::SpriteFrameCache::instance();
  ASSERT_TRUE(frames.addSpriteFramesWithFile("assets/sheets/s.plist"));
  Sprite* s = Sprite::createWithSpriteFrameName("frame_0001.png");
  engine::SpriteFrame* second = frames.getSpriteFrame("frame_0002.png");
  s->setDisplayFrame(second);
  EXPECT_TRUE(s->isFrameDisplayed(second));
  EXPECT_EQ(s->getDisplayFrame(), second);
  // Null is ignored, and the sprite goes on showing the second frame.
  s->setDisplayFrame(nullptr);
  EXPECT_EQ(s->getDisplayFrame(), second);
  const auto& q = draw(s).quads.at(0);
  // Two equal frames side by side split the texture at u = 1/2. The tolerance allows for float
  // rounding.
  EXPECT_NEAR(q.corners[0].uv.x, 0.5f, 1e-4);  // second of two frames in a row
}

}  // namespace
