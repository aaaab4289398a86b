#pragma once
#include <cstdint>
#include <vector>

#include "Colour.h"

namespace assetgen {

// An RGBA image, 8 bits per channel, rows from the top, not premultiplied.
class Image {
 public:
  Image() = default;
  Image(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  void set(int x, int y, Colour colour);
  // Source-over blend of colour with its alpha times coverage (0..1).
  void blend(int x, int y, Colour colour, float coverage);
  // Copies src into this image with its top-left corner at (x, y).
  void paste(const Image& src, int x, int y);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace assetgen
