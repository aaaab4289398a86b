// The colour of visible texels bled into their transparent neighbours: only
// texels of alpha 0 beside a visible one change, and only in colour.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/internal/EdgeBleed.h"

namespace {

using Texel = std::array<uint8_t, 4>;

struct Placed {
  int x, y;
  Texel texel;
};

struct Case {
  const char* what;
  int width, height;
  Texel fill;
  std::vector<Placed> drawn;  // on the fill, before the bleed
  std::vector<Placed> bled;   // what changes; every other texel stays
};

const Texel kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kFaintGreen{0, 255, 0, 85};
const Texel kClear{0, 0, 0, 0};

const Case kCases[] = {
    {"two colours and a faint one in a 5 x 4 image",
     5, 4, kClear,
     {{1, 1, kRed}, {3, 1, kBlue}, {0, 3, kFaintGreen}, {4, 3, {9, 9, 9, 0}}},
     {{0, 0, {255, 0, 0, 0}}, {1, 0, {255, 0, 0, 0}}, {2, 0, {128, 0, 128, 0}}, {3, 0, {0, 0, 255, 0}},
      {4, 0, {0, 0, 255, 0}}, {0, 1, {255, 0, 0, 0}}, {2, 1, {128, 0, 128, 0}}, {4, 1, {0, 0, 255, 0}},
      // red weighs 255, the faint green 85
      {0, 2, {191, 64, 0, 0}}, {1, 2, {191, 64, 0, 0}}, {2, 2, {128, 0, 128, 0}}, {3, 2, {0, 0, 255, 0}},
      {4, 2, {0, 0, 255, 0}}, {1, 3, {0, 255, 0, 0}}}},
    {"a visible corner texel of an odd image reaches only its three neighbours",
     7, 3, kClear, {{6, 2, kBlue}}, {{5, 1, {0, 0, 255, 0}}, {6, 1, {0, 0, 255, 0}}, {5, 2, {0, 0, 255, 0}}}},
    {"one column", 1, 3, kClear, {{0, 1, kRed}}, {{0, 0, {255, 0, 0, 0}}, {0, 2, {255, 0, 0, 0}}}},
    {"one row", 3, 1, kClear, {{0, 0, kFaintGreen}}, {{1, 0, {0, 255, 0, 0}}}},
    {"one transparent pixel", 1, 1, {40, 50, 60, 0}, {}, {}},
    {"one visible pixel", 1, 1, kFaintGreen, {}, {}},
    {"all transparent", 3, 5, {7, 8, 9, 0}, {{1, 2, kClear}}, {}},
    {"all visible, some barely", 4, 2, kRed, {{1, 0, {10, 20, 30, 1}}, {2, 1, kFaintGreen}}, {}},
};

std::string describe(const Texel& t) {
  return "(" + std::to_string(t[0]) + "," + std::to_string(t[1]) + "," + std::to_string(t[2]) + "," +
         std::to_string(t[3]) + ")";
}

TEST(EdgeBleedTest, TransparentTexelsBesideVisibleOnesTakeTheirColourAndNothingElseChanges) {
  for (const Case& c : kCases) {
    std::vector<Texel> image(size_t(c.width) * size_t(c.height), c.fill);
    for (const Placed& p : c.drawn) image[size_t(p.y * c.width + p.x)] = p.texel;
    std::vector<Texel> want = image;
    for (const Placed& p : c.bled) want[size_t(p.y * c.width + p.x)] = p.texel;

    engine::bleedEdgeColours(image.front().data(), c.width, c.height);

    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const size_t i = size_t(y * c.width + x);
        EXPECT_EQ(image[i], want[i]) << c.what << ": texel (" << x << "," << y << ") is " << describe(image[i])
                                     << ", want " << describe(want[i]);
      }
  }
}

}  // namespace
