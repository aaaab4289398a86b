#include <gtest/gtest.h>

#include "desktop/QuadrantAtlas.h"
#include "desktop/SdlFixture.h"
#include "engine/LabelBMFont.h"
#include "engine/RenderContext.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "support/Fixtures.h"
#include "zidoda/CMobClippingNode.h"
#include "zidoda/CMobDebugDraw.h"

namespace {

using desktoptest::describe;
using desktoptest::Image;
using desktoptest::near;
using desktoptest::Pixel;

const Pixel kBackground{32, 32, 128, 255};
const Pixel kRed = desktoptest::kQuadrantRed, kGreen = desktoptest::kQuadrantGreen, kBlue = desktoptest::kQuadrantBlue,
            kYellow = desktoptest::kQuadrantYellow;
const Pixel kWhite{255, 255, 255, 255}, kMagenta{255, 0, 255, 255};

// A plain colour quad.
class FillNode : public engine::Node {
 public:
  void draw(engine::RenderContext& ctx) override {
    ctx.quad(engine::kNoTexture, engine::Rect(0, 0, 32, 32), engine::Rect(0, 0, 1, 1),
             engine::Rgba(255, 0, 0, 128), this);
  }
};

// A picture of one colour with a different corner pixel: drawn as a texture copy,
// where a single-colour texture would become a plain fill.
void writePicture(const testsupport::TempDir& dir, const std::string& name, int w, int h, Pixel fill) {
  Image image(w, h, fill);
  image.set(w - 1, h - 1, Pixel{fill.r / 2, fill.g / 2, fill.b / 2, fill.a});
  image.write(dir, name);
}

engine::Sprite* placed(engine::Sprite* sprite, float x, float y, float scale, engine::Node* parent) {
  EXPECT_NE(sprite, nullptr);
  sprite->setPosition(x, y);
  sprite->setScale(scale);
  parent->addChild(sprite);
  return sprite;
}

class SdlRendererTest : public desktoptest::SdlFixture {
 protected:
  void SetUp() override {
    SdlFixture::SetUp();
    writePicture(dir, "bg.png", kWidth, kHeight, kBackground);
    writePicture(dir, "white.png", 16, 16, kWhite);
    writePicture(dir, "green.png", 64, 64, kGreen);
    desktoptest::writeQuadrantAtlas(dir);
    const testsupport::FontSpec font;
    testsupport::writeFont(dir, "font.fnt", font);
    writePicture(dir, "font.png", int(font.chars.size()) * font.glyphWidth, font.glyphHeight, kWhite);
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("atlas.plist"));
    scene = engine::Scene::create();
    engine::Director::get().runWithScene(scene);
  }
  void TearDown() override {
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    SdlFixture::TearDown();
  }

  void expectPixel(int x, int y, const Pixel& want, int tolerance = 2) {
    const Pixel got = at(x, y);
    EXPECT_TRUE(near(got, want, tolerance)) << "at (" << x << "," << y << ") got " << describe(got)
                                            << " want " << describe(want);
  }
  // Thin primitives may land a pixel either side of their nominal row.
  bool anyNear(int x, int y, const Pixel& want) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (near(at(x + dx, y + dy), want)) return true;
    return false;
  }

  engine::Scene* scene = nullptr;
};

// Window coordinates below are measured down from the top (engine y = 256 - y).
TEST_F(SdlRendererTest, DrawsTheNodeTreeWithoutTriangles) {
  placed(engine::Sprite::create("bg.png"), 128, 128, 1, scene);
  placed(engine::Sprite::createWithSpriteFrameName("upright.png"), 48, 208, 2, scene);
  placed(engine::Sprite::createWithSpriteFrameName("turned.png"), 176, 208, 2, scene);
  placed(engine::Sprite::createWithSpriteFrameName("upright.png"), 48, 112, 2, scene)->setRotation(90);
  placed(engine::Sprite::create("white.png"), 176, 112, 2, scene)->setOpacity(128);
  placed(engine::Sprite::createWithSpriteFrameName("upright.png"), 112, 160, 2, scene)->setScaleX(-2);
  // A panel: one white pixel stretched and tinted.
  const uint8_t whitePixel[4] = {255, 255, 255, 255};
  engine::Sprite* panel = placed(
      engine::Sprite::createWithTexture(engine::Texture::createWithPixels(whitePixel, 1, 1, "pixel")), 112, 100, 1, scene);
  panel->setTextureRect(engine::Rect(0, 0, 32, 16));
  panel->setColor(engine::Rgb(0, 128, 0));

  engine::LabelBMFont* label = engine::LabelBMFont::create("AB", "font.fnt");
  ASSERT_NE(label, nullptr);
  label->setPosition(128, 40);
  label->setColor(engine::Rgb(255, 0, 255));
  scene->addChild(label);

  CMobClippingNode* clip = CMobClippingNode::create();
  clip->SetClippingRegion(engine::Rect(0, 0, 32, 32));
  clip->setPosition(208, 16);
  scene->addChild(clip);
  placed(engine::Sprite::create("green.png"), 0, 0, 1, clip);

  CMobDebugDraw* lines = CMobDebugDraw::create();
  lines->appendLine({0, 0}, {40, 0}, engine::Rgba(255, 255, 255, 255));
  lines->appendPoint(64, 0, engine::Rgba(255, 255, 255, 255));
  lines->setPosition(16, 8);
  scene->addChild(lines);

  engine::Director::get().step(1.0f / 60);

  // Background, opaque.
  expectPixel(2, 2, kBackground);
  // Upright frame at x 16..80, y 32..64; the stored-turned frame looks the same.
  for (int dx : {0, 128}) {
    expectPixel(24 + dx, 36, kRed);
    expectPixel(72 + dx, 36, kGreen);
    expectPixel(24 + dx, 60, kBlue);
    expectPixel(72 + dx, 60, kYellow);
  }
  // Turned a quarter clockwise: x 32..64, y 112..176; the top-left quadrant moves top-right.
  expectPixel(56, 120, kRed);
  expectPixel(56, 168, kGreen);
  expectPixel(40, 120, kBlue);
  expectPixel(40, 168, kYellow);
  // Mirrored left to right: x 80..144, y 80..112.
  expectPixel(88, 84, kGreen);
  expectPixel(136, 84, kRed);
  expectPixel(88, 108, kYellow);
  expectPixel(136, 108, kBlue);
  // The stretched pixel fills x 96..128, y 148..164.
  expectPixel(112, 156, Pixel{0, 128, 0, 255});
  expectPixel(92, 156, kBackground);
  // Half-transparent white over the background.
  expectPixel(176, 144, Pixel{144, 144, 192, 255}, 3);
  // Magenta glyphs of the label, background beside it.
  expectPixel(123, 218, kMagenta);
  expectPixel(133, 218, kMagenta);
  expectPixel(150, 218, kBackground);
  // The green square is only visible inside the clip rectangle x 208..240, y 208..240.
  expectPixel(224, 224, kGreen);
  expectPixel(200, 224, kBackground);
  expectPixel(224, 244, kBackground);
  // Debug line at y 248 from x 16 to 56, point at x 80.
  EXPECT_TRUE(anyNear(30, 248, kWhite));
  EXPECT_TRUE(anyNear(80, 248, kWhite));
  expectPixel(70, 248, kBackground);

  const SdlRenderer::FrameStats& stats = renderer->lastFrame();
  EXPECT_EQ(stats.copies, 6);    // background, upright, white, two glyphs, clipped square
  EXPECT_EQ(stats.copiesEx, 3);  // the stored-turned frame, the rotated and the mirrored sprite
  EXPECT_EQ(stats.geometry, 0);
  EXPECT_EQ(stats.fills, 1);  // the stretched pixel
  EXPECT_EQ(stats.lines, 1);
  EXPECT_EQ(stats.points, 1);
  EXPECT_EQ(stats.drawCalls, 12);

  // Another frame draws the same with the textures uploaded once: background,
  // atlas (shared by four sprites), white, pixel, green, font page.
  engine::Director::get().step(1.0f / 60);
  EXPECT_EQ(renderer->textureCount(), 6u);
  EXPECT_EQ(renderer->lastFrame().drawCalls, 12);
}

TEST_F(SdlRendererTest, QuadsACopyCannotExpressStillDraw) {
  // A rotated child of a non-uniformly scaled parent is skewed: textured triangles.
  engine::Node* squash = engine::Node::create();
  squash->setScaleX(2);
  scene->addChild(squash);
  placed(engine::Sprite::createWithSpriteFrameName("upright.png"), 32, 128, 2, squash)->setRotation(45);
  // An untextured quad, half transparent, over nothing (black).
  auto* fill = engine::makeAutoreleased<FillNode>();
  fill->setPosition(160, 16);
  scene->addChild(fill);

  engine::Director::get().step(1.0f / 60);

  const Pixel centre = at(64, 128);
  EXPECT_TRUE(near(centre, kRed) || near(centre, kGreen) || near(centre, kBlue) || near(centre, kYellow))
      << describe(centre);
  expectPixel(176, 224, Pixel{128, 0, 0, 255}, 2);
  EXPECT_EQ(renderer->lastFrame().geometry, 1);
  EXPECT_EQ(renderer->lastFrame().fills, 1);
  EXPECT_EQ(renderer->lastFrame().drawCalls, 2);
}

TEST_F(SdlRendererTest, CaptureReadsItsOwnTargetTopRowFirst) {
  const engine::Rgba red(255, 0, 0, 255);
  const engine::Vertex bottomHalf[4] = {{{0, 0}, {0, 0}, red}, {{8, 0}, {1, 0}, red},
                                        {{8, 4}, {1, 1}, red}, {{0, 4}, {0, 1}, red}};
  renderer->beginFrame(kWidth, kHeight);
  renderer->beginCapture(8, 8);
  renderer->quad(engine::kNoTexture, bottomHalf, nullptr);
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(renderer->endCapture(rgba));
  renderer->endFrame();

  ASSERT_EQ(rgba.size(), 8u * 8u * 4u);
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &rgba[(size_t(y) * 8 + size_t(x)) * 4];
    return Pixel{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(near(pixel(3, 1), Pixel{0, 0, 0, 0})) << describe(pixel(3, 1));  // top rows untouched
  EXPECT_TRUE(near(pixel(3, 6), kRed)) << describe(pixel(3, 6));
  // The window itself only got the frame's clear.
  expectPixel(3, kHeight - 2, Pixel{0, 0, 0, 255});
}

TEST_F(SdlRendererTest, EmptyScissorHidesEverything) {
  const engine::Rgba white(255, 255, 255, 255);
  const engine::Vertex all[4] = {{{0, 0}, {0, 0}, white}, {{kWidth, 0}, {1, 0}, white},
                                 {{kWidth, kHeight}, {1, 1}, white}, {{0, kHeight}, {0, 1}, white}};
  renderer->beginFrame(kWidth, kHeight);
  renderer->scissorOn(10, 10, 0, 20);
  renderer->quad(engine::kNoTexture, all, nullptr);
  renderer->scissorOff();
  renderer->endFrame();
  expectPixel(10, kHeight - 15, Pixel{0, 0, 0, 255});
  EXPECT_EQ(renderer->lastFrame().drawCalls, 0);
}

}  // namespace
