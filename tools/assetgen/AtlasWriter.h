#pragma once
#include <string>
#include <vector>

#include "Image.h"

namespace assetgen {

struct AtlasFrame {
  std::string name;
  Image image;
};

// Packs frames into one texture and writes it beside a property list that
// describes them: a "frames" dictionary (frame, offset, rotated,
// sourceColorRect, sourceSize, rectangles as "{{x,y},{w,h}}") and "metadata"
// (format 2, size, textureFileName).
class AtlasWriter {
 public:
  static bool write(const std::string& plistPath, const std::vector<AtlasFrame>& frames, std::string& error);
};

}  // namespace assetgen
