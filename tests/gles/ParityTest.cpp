// The same node trees drawn by SDL's software renderer and by GlesRenderer on
// Mesa must give the same picture. The tolerance:
//  - a channel may differ by kChannelTolerance: the two round colour products
//    and blends differently;
//  - a pixel may instead match one of the other picture's eight neighbours, and
//    at most kShiftedShare of the pixels may do so: for a scaled or turned quad
//    the two pick texels and edge pixels by different rounding rules (SDL steps
//    through the source in fixed point, GL samples at pixel centres).
// A pixel that matches nothing near it in the other picture is a fault.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/LabelBMFont.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "desktop/QuadrantAtlas.h"
#include "gles/GlesFixture.h"
#include "support/Fixtures.h"
#include "zidoda/CMobClippingNode.h"

namespace {

using desktoptest::Image;
using desktoptest::Pixel;
using glestest::Picture;

// Compared with the largest of the four channel differences, so a pixel that is 3 off in every
// channel passes and one that is 4 off in a single channel does not.
constexpr int kChannelTolerance = 3;
// The share is taken of the whole picture and cut to an integer: for 256 x 256 pixels, 1966 may be
// shifted.
constexpr double kShiftedShare = 0.03;

// Files every tree draws from: a background with a gradient (any texel offset
// shows), an atlas with a frame upright and one stored turned, a translucent
// disc, a font.
void writeArt(const testsupport::TempDir& dir) {
  Image bg(256, 256, Pixel{0, 0, 0, 255});
  // Red is the column and green the row, so a pixel's colour tells which texel it came from: (100,
  // 40) holds 100, 40, 35.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) bg.set(x, y, Pixel{x, y, (x + y) / 4, 255});
  bg.write(dir, "bg.png");

  desktoptest::writeQuadrantAtlas(dir);

  Image disc(32, 32, Pixel{0, 0, 0, 0});
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // 15.5 is the middle of the indices 0 to 31, which makes the disc symmetric. The four
      // innermost texels lie about 0.7 from it and get alpha 246. Because d stays below 15, alpha
      // stays above 75 inside the disc and cannot turn negative; outside it drops straight to 0.
      const double d = std::hypot(x - 15.5, y - 15.5);
      if (d < 15) disc.set(x, y, Pixel{255, 200, 40, int(255 - d * 12)});
    }
  disc.write(dir, "disc.png");

  const testsupport::FontSpec font;
  testsupport::writeFont(dir, "font.fnt", font);
  Image page(int(font.chars.size()) * font.glyphWidth, font.glyphHeight, Pixel{255, 255, 255, 255});
  // Every second texel of the top row is translucent. Without them the page would be one colour,
  // which GlesRenderer draws as a flat fill, and the label would not test textured drawing.
  for (int x = 0; x < int(font.chars.size()) * font.glyphWidth; x += 2) page.set(x, 0, Pixel{255, 255, 255, 96});
  page.write(dir, "font.png");
}

// Returns the sprite so that a caller can chain one more setter, such as a tint or a turn, after
// the position and scale are set.
engine::Sprite* add(engine::Node* parent, engine::Sprite* sprite, float x, float y, float scale = 1) {
  EXPECT_NE(sprite, nullptr);
  sprite->setPosition(x, y);
  sprite->setScale(scale);
  parent->addChild(sprite);
  return sprite;
}
engine::Sprite* frame(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }
engine::Sprite* file(const char* name) { return engine::Sprite::create(name); }

// The panel takes its size from the texture rectangle, which reaches far beyond the single white
// texel, so the backends must agree on a w x h area filled from a 1 x 1 texture.
engine::Sprite* whitePanel(float w, float h) {
  const uint8_t white[4] = {255, 255, 255, 255};
  engine::Sprite* panel = engine::Sprite::createWithTexture(engine::Texture::createWithPixels(white, 1, 1, "pixel"));
  panel->setTextureRect(engine::Rect(0, 0, w, h));
  return panel;
}

void background(engine::Node* scene) { add(scene, file("bg.png"), 128, 128); }

void tints(engine::Scene* scene) {
  background(scene);
  add(scene, frame("upright.png"), 48, 200, 2)->setColor(engine::Rgb(255, 128, 0));
  add(scene, frame("turned.png"), 176, 200, 2)->setColor(engine::Rgb(64, 255, 200));
  add(scene, file("disc.png"), 64, 120, 2)->setColor(engine::Rgb(90, 90, 255));
  add(scene, whitePanel(48, 20), 176, 120)->setColor(engine::Rgb(0, 128, 40));
  engine::LabelBMFont* label = engine::LabelBMFont::create("Zibbles 42", "font.fnt");
  // ASSERT_NE returns from this function only. If the font fails to load, the test is marked
  // failed but still draws and compares the tree without its label.
  ASSERT_NE(label, nullptr);
  label->setPosition(128, 40);
  label->setColor(engine::Rgb(255, 0, 255));
  scene->addChild(label);
}

void opacity(engine::Scene* scene) {
  background(scene);
  const uint8_t levels[] = {255, 200, 128, 40};
  for (int i = 0; i < 4; ++i) {
    add(scene, frame("upright.png"), 40 + 58.0f * i, 200, 1.5f)->setOpacity(levels[i]);
    // The node's opacity comes on top of the disc's own falling alpha, while the panel below has
    // only the node's.
    add(scene, file("disc.png"), 40 + 58.0f * i, 130, 1.5f)->setOpacity(levels[i]);
    add(scene, whitePanel(40, 30), 40 + 58.0f * i, 60)->setOpacity(levels[i]);
  }
}

void rotation(engine::Scene* scene) {
  background(scene);
  const float turns[] = {90, 180, 270, 45, 30, -60};
  // i % 3 picks the column and i / 3 the row, while odd entries use the frame stored turned. For i
  // = 4 that is the upright frame at (128, 100), turned by 30 degrees.
  for (int i = 0; i < 6; ++i) add(scene, frame(i % 2 ? "turned.png" : "upright.png"), 48 + 80.0f * (i % 3), 190 - 90.0f * (i / 3), 2)->setRotation(turns[i]);
  // Overrides only the horizontal half of the scale add() has set, so the frame is mirrored and
  // keeps its height.
  add(scene, frame("upright.png"), 128, 40, 2)->setScaleX(-2);
  add(scene, file("disc.png"), 210, 40, 1.5f)->setRotation(90);
}

void clipping(engine::Scene* scene) {
  background(scene);
  CMobClippingNode* clip = CMobClippingNode::create();
  clip->SetClippingRegion(engine::Rect(0, 0, 100, 60));
  clip->setPosition(40, 60);
  scene->addChild(clip);
  // Positions are relative to the clipping node. The disc is 96 wide at this scale and centred on
  // the region's bottom-left corner, so only its upper right quarter can show.
  add(clip, file("disc.png"), 0, 0, 3);
  add(clip, frame("upright.png"), 90, 50, 3);
  add(scene, frame("upright.png"), 200, 200, 2);  // after the clip: unclipped
}

void renderTexture(engine::Scene* scene) {
  background(scene);
  engine::Node* content = engine::Node::create();
  add(content, frame("upright.png"), 32, 48, 2);
  add(content, file("disc.png"), 40, 20)->setOpacity(160);
  engine::RenderTexture* target = engine::RenderTexture::create(64, 64);
  // The content is never added to the scene. It is rendered here, while the tree is being built,
  // so draw() must have started the backend before it calls the builder.
  ASSERT_TRUE(target->render(content));
  engine::Texture* captured = engine::Texture::createWithPixels(target->getPixels().data(), 64, 64, "captured");
  add(scene, engine::Sprite::createWithTexture(captured), 70, 128, 2);
  add(scene, engine::Sprite::createWithTexture(captured), 190, 128)->setOpacity(128);
}

void fade(engine::Scene* scene) {
  background(scene);
  add(scene, frame("upright.png"), 128, 128, 3);
  engine::Scene* next = engine::Scene::create();
  add(next, file("disc.png"), 128, 128, 4);
  // The fade moves on only as frames are stepped. The frame count in kTrees therefore decides
  // where in the one-second fade the picture is taken, and one builder serves two entries.
  engine::Director::get().replaceScene(next, 1.0f, engine::Rgb(20, 40, 60));
}

struct Tree {
  const char* name;
  std::function<void(engine::Scene*)> build;
  int frames;
  bool turnedQuads;
};

const Tree kTrees[] = {
    {"tints", tints, 1, false},
    {"opacity", opacity, 1, false},
    {"rotation", rotation, 1, true},
    {"clipping", clipping, 1, false},
    {"render_texture", renderTexture, 1, false},
    {"fade_out", fade, 20, false},
    {"fade_in", fade, 45, false},
};

class ParityTest : public glestest::GlesFixture, public ::testing::WithParamInterface<Tree> {
 protected:
  void SetUp() override {
    GlesFixture::SetUp();
    writeArt(dir);
  }
  void TearDown() override {
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    GlesFixture::TearDown();
  }
  // Draws the current tree on one backend and reads the result. The shared frame cache is emptied
  // first and the atlas loaded again after start(), so the second pass does not reuse frames made
  // under the first backend. The read must follow the steps, which do the drawing.
  Picture draw(engine::RenderBackend& backend, const std::function<Picture()>& read) {
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    start(backend, nullptr);
    EXPECT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("atlas.plist"));
    GetParam().build(engine::Director::get().getRunningScene());
    steps(GetParam().frames);
    return read();
  }
};

// The largest difference, not the sum: (10, 20, 30, 255) against (12, 16, 30, 255) gives 4.
int channelDistance(const Pixel& a, const Pixel& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

// Whether `p` is, within the tolerance, the pixel of `other` at (x, y) or one of
// its eight neighbours.
bool foundNear(const Picture& other, int x, int y, const Pixel& p) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      // Neighbours outside the picture are skipped, so a corner pixel has four candidates instead
      // of nine.
      if (nx < 0 || ny < 0 || nx >= other.width || ny >= other.height) continue;
      if (channelDistance(other.at(nx, ny), p) <= kChannelTolerance) return true;
    }
  return false;
}

TEST_P(ParityTest, BothBackendsDrawTheSamePicture) {
  const Picture soft = draw(sdl(), [this] { return readSdl(); });
  const Picture gl = draw(*gles, [this] { return readGles(); });

  int shifted = 0, wrong = 0, drawn = 0;
  std::string examples;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Pixel a = soft.at(x, y), b = gl.at(x, y);
      if (b.r || b.g || b.b) ++drawn;
      if (channelDistance(a, b) <= kChannelTolerance) continue;
      // Counts each pixel beyond the tolerance in place, including those found to be wrong just
      // below.
      ++shifted;
      // The search runs both ways. If GLES lost a one-pixel dot, its background pixel would still
      // be found around the dot in the SDL picture, but the dot's colour would not be found in the
      // GLES one. The increment runs for every wrong pixel; only the first eight are described.
      if ((!foundNear(soft, x, y, b) || !foundNear(gl, x, y, a)) && ++wrong <= 8)
        examples += " (" + std::to_string(x) + "," + std::to_string(y) + ") sdl " + desktoptest::describe(a) +
                    " gles " + desktoptest::describe(b);
    }
  // Two blank pictures would agree perfectly, so more than a quarter of the GLES pixels must be
  // something other than black.
  EXPECT_GT(drawn, kWidth * kHeight / 4) << "GLES drew next to nothing";
  EXPECT_EQ(wrong, 0) << GetParam().name << ": " << wrong << " pixels found nowhere near; first:" << examples;
  EXPECT_LE(shifted, int(kShiftedShare * kWidth * kHeight)) << GetParam().name << ": " << shifted << " pixels shifted";
  // The pair is written only for a tree that failed, and only if the variable is set. It is used
  // as the directory part of names such as tints_sdl.png.
  if ((wrong > 0 || shifted > int(kShiftedShare * kWidth * kHeight)) && std::getenv("POGWUMP_PARITY_DUMP")) {
    const std::string base = std::string(std::getenv("POGWUMP_PARITY_DUMP")) + "/" + GetParam().name;
    engine::ImageCodec::writePng(base + "_sdl.png", kWidth, kHeight, soft.rgba.data());
    engine::ImageCodec::writePng(base + "_gles.png", kWidth, kHeight, gl.rgba.data());
  }
}

// The tree's name becomes part of the test's name, where googletest accepts only letters, digits
// and underscores and needs each to be unique.
INSTANTIATE_TEST_SUITE_P(KnownTrees, ParityTest, ::testing::ValuesIn(kTrees),
                         [](const ::testing::TestParamInfo<Tree>& info) { return std::string(info.param.name); });

}  // namespace
