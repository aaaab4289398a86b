#pragma once
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

class Plist;

// One frame record of an atlas property list, in texture pixels.
struct AtlasFrame {
  std::string name;      // exactly as written in the file
  Rect rect;             // trimmed image in the texture; size is the unrotated size
  bool rotated = false;  // stored turned 90 degrees clockwise in the texture
  Vec2 offset;           // centre of the trimmed image from the untrimmed centre, y up
  Size sourceSize;       // untrimmed size
};

// Reads the frame records of an atlas property list: the "frames" dictionary with
// the classic keys (frame / offset / rotated / sourceSize, or x / y / width /
// height / offsetX / offsetY / originalWidth / originalHeight) or the newer ones
// (textureRect / spriteOffset / spriteSourceSize / textureRotated), and
// "metadata" textureFileName.
class AtlasFormat {
 public:
  struct Sheet {
    std::vector<AtlasFrame> frames;  // in file order
    std::string textureFileName;     // from metadata, empty when absent
  };

  // False with a reason when "frames" is missing or a record cannot be read.
  static bool read(const Plist& root, Sheet& out, std::string* error = nullptr);

  // "{x,y}" and "{{x,y},{w,h}}" (spaces allowed); false unless exactly 2 / 4 numbers.
  static bool parsePoint(const std::string& text, Vec2& out);
  static bool parseRect(const std::string& text, Rect& out);
};

}  // namespace engine
