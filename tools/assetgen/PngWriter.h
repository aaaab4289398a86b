#pragma once
#include <string>

#include "Image.h"

namespace assetgen {

// Writes an Image as an 8-bit RGBA PNG through libpng.
class PngWriter {
 public:
  static bool write(const std::string& path, const Image& image, std::string& error);
};

}  // namespace assetgen
