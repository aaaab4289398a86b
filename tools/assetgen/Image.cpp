/*
 * Stores the pixels that are painted and then saved as PNG. Writes are clipped to the image, so
 * callers may pass positions outside it. set() and paste() overwrite colour and alpha, while
 * blend() mixes with what is there.
 */
#include "Image.h"

#include <algorithm>
#include <cstring>

namespace assetgen {

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

void Image::set(int x, int y, Colour colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
  p[3] = colour.a;
}

void Image::blend(int x, int y, Colour colour, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  const float sa = colour.a / 255.0f * std::min(coverage, 1.0f);
  const float da = p[3] / 255.0f;
  // Colours are not premultiplied, so the mix is divided by the result alpha oa. Opaque white at
  // coverage 0.5 gives 128 with alpha 255 over opaque black, but 255 with alpha 128 over an empty
  // pixel.
  const float oa = sa + da * (1.0f - sa);
  if (oa <= 0.0f) return;
  const auto channel = [&](uint8_t src, uint8_t dst) {
    return static_cast<uint8_t>((src * sa + dst * da * (1.0f - sa)) / oa + 0.5f);
  };
  p[0] = channel(colour.r, p[0]);
  p[1] = channel(colour.g, p[1]);
  p[2] = channel(colour.b, p[2]);
  p[3] = static_cast<uint8_t>(oa * 255.0f + 0.5f);
}

void Image::paste(const Image& src, int x, int y) {
  for (int row = 0; row < src.height_; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= height_) continue;
    const int x0 = std::max(0, x);
    // A source 10 wide at x = -3 gives x0 = 0 and x1 = 7: seven pixels, read from source column 3.
    const int x1 = std::min(width_, x + src.width_);
    if (x1 <= x0) continue;
    std::memcpy(&pixels_[(static_cast<size_t>(ty) * static_cast<size_t>(width_) + static_cast<size_t>(x0)) * 4],
                &src.pixels_[(static_cast<size_t>(row) * static_cast<size_t>(src.width_) + static_cast<size_t>(x0 - x)) * 4],
                static_cast<size_t>(x1 - x0) * 4);
  }
}

}  // namespace assetgen
