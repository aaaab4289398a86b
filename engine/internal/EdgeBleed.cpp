#include "engine/internal/EdgeBleed.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace engine {

namespace {

uint32_t word(const uint8_t* texel) {
  uint32_t v;
  std::memcpy(&v, texel, 4);
  return v;
}

// The bits of a texel read as one word that hold its alpha, in either byte order.
uint32_t alphaBits() {
  const uint8_t texel[4] = {0, 0, 0, 0xFF};
  return word(texel);
}

// The alpha-weighted mean colour of the neighbours of (x, y), which is itself
// transparent and so weighs nothing; at least one neighbour is visible.
void takeNeighbourColour(uint8_t* rgba, size_t w, size_t h, size_t x, size_t y) {
  const size_t x0 = x ? x - 1 : x, x1 = x + 1 < w ? x + 1 : x;
  const size_t y0 = y ? y - 1 : y, y1 = y + 1 < h ? y + 1 : y;
  uint32_t r = 0, g = 0, b = 0, weight = 0;
  for (size_t ny = y0; ny <= y1; ++ny) {
    for (size_t nx = x0; nx <= x1; ++nx) {
      const uint8_t* n = rgba + (ny * w + nx) * 4;
      r += uint32_t(n[0]) * n[3];
      g += uint32_t(n[1]) * n[3];
      b += uint32_t(n[2]) * n[3];
      weight += n[3];
    }
  }
  uint8_t* texel = rgba + (y * w + x) * 4;
  texel[0] = uint8_t((r + weight / 2) / weight);
  texel[1] = uint8_t((g + weight / 2) / weight);
  texel[2] = uint8_t((b + weight / 2) / weight);
}

}  // namespace

// Only transparent texels are written and only visible ones are read (a written
// texel weighs 0), so one pass in place gives what a copy would.
void bleedEdgeColours(uint8_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0) return;
  const size_t w = size_t(width), h = size_t(height), stride = w * 4;
  const uint32_t alpha = alphaBits();
  // For the row at hand, per column: the alpha bits of the texels there, above and
  // below, OR-ed (with a zero column either side), then the same over three columns.
  // Plain loops without branches, which the compiler turns into vector code.
  std::vector<uint32_t> column(w + 2, 0), visibleNear(w);
  for (size_t y = 0; y < h; ++y) {
    uint8_t* row = rgba + y * stride;
    const uint8_t* above = y ? row - stride : row;
    const uint8_t* below = y + 1 < h ? row + stride : row;
    for (size_t x = 0; x < w; ++x)
      column[x + 1] = (word(above + x * 4) | word(row + x * 4) | word(below + x * 4)) & alpha;
    for (size_t x = 0; x < w; ++x) visibleNear[x] = column[x] | column[x + 1] | column[x + 2];
    for (size_t x = 0; x < w; ++x) {
      if ((word(row + x * 4) & alpha) == 0 && visibleNear[x]) takeNeighbourColour(rgba, w, h, x, y);
    }
  }
}

}  // namespace engine
