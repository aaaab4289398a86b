// With linear filtering the GPU mixes a sprite's edge texels with their fully
// transparent neighbours. Textures are straight alpha, so if those neighbours
// kept the black of the file, a scaled or turned sprite would get a dark
// outline; a mix of a bright sprite and a bright background may never be darker
// than both.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "gles/GlesFixture.h"

namespace {

using desktoptest::describe;
using desktoptest::Image;
using desktoptest::Pixel;
using glestest::Picture;

const Pixel kSprite{255, 224, 160, 255};
const Pixel kBackground{192, 255, 255, 255};
// GL's filtering and blending round each step; a black fringe costs tens.
constexpr int kTolerance = 4;

class SmoothEdgeTest : public glestest::GlesFixture {};

TEST_F(SmoothEdgeTest, AScaledOrTurnedSpriteHasNoDarkOutline) {
  // A bright square inside transparent black, as image editors save cut-outs.
  Image art(12, 12, Pixel{0, 0, 0, 0});
  for (int y = 3; y < 9; ++y)
    for (int x = 3; x < 9; ++x) art.set(x, y, kSprite);
  art.write(dir, "square.png");

  gles = std::make_unique<GlesRenderer>(true);  // linear filtering, as on the devices
  start(*gles, [](engine::Scene* scene) {
    const uint8_t bright[4] = {uint8_t(kBackground.r), uint8_t(kBackground.g), uint8_t(kBackground.b), 255};
    engine::Sprite* back = engine::Sprite::createWithTexture(engine::Texture::createWithPixels(bright, 1, 1));
    back->setTextureRect(engine::Rect(0, 0, kWidth, kHeight));
    back->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    scene->addChild(back);
    const float turns[] = {0, 30, -75};
    for (int i = 0; i < 3; ++i) {
      engine::Sprite* square = engine::Sprite::create("square.png");
      square->setPosition(48.0f + 80 * i, 128.3f);
      square->setScale(5.5f);
      square->setRotation(turns[i]);
      scene->addChild(square);
    }
  });
  steps(1);

  const Picture picture = readGles();
  const Pixel floor{std::min(kSprite.r, kBackground.r), std::min(kSprite.g, kBackground.g),
                    std::min(kSprite.b, kBackground.b), 255};
  int darker = 0, mixed = 0;
  Pixel darkest = floor;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Pixel p = picture.at(x, y);
      const bool edge = p.r != kBackground.r || p.g != kBackground.g || p.b != kBackground.b;
      mixed += edge && (p.r != kSprite.r || p.g != kSprite.g || p.b != kSprite.b);
      if (p.r >= floor.r - kTolerance && p.g >= floor.g - kTolerance && p.b >= floor.b - kTolerance) continue;
      ++darker;
      if (p.r + p.g + p.b < darkest.r + darkest.g + darkest.b) darkest = p;
    }
  EXPECT_GT(mixed, 100) << "no filtered edge was drawn";
  EXPECT_EQ(darker, 0) << "darkest " << describe(darkest) << ", floor " << describe(floor);
}

}  // namespace
