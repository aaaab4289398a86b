#pragma once
#include <string>

#include "Colour.h"
#include "Manifest.h"

namespace assetgen {

class TrueTypeFont;

enum class ButtonState { Up, Down, Disabled };

// What a painter knows about the picture it paints: the manifest entry, the
// file or frame name, the frame's place in its animation and the label font.
struct PaintContext {
  const AssetEntry& entry;
  std::string name;  // file name of an image, frame name in an atlas (no folders)
  int frame = 0;     // index within the frame's animation
  int frames = 1;
  const TrueTypeFont& font;

  std::string param(const std::string& key, const std::string& fallback = std::string()) const {
    return entry.param(key, fallback);
  }
  float number(const std::string& key, float fallback) const { return entry.floatParam(key, fallback); }
  int integer(const std::string& key, int fallback) const { return entry.intParam(key, fallback); }
  Colour colour(const std::string& key, Colour fallback) const { return Colour::parse(entry.param(key), fallback); }

  // 0 at the first frame, approaching 1 at the last: for looping animations.
  float phase() const { return frames > 1 ? static_cast<float>(frame) / static_cast<float>(frames) : 0.0f; }
  // 0 at the first frame, exactly 1 at the last: for one-shot animations.
  float progress() const { return frames > 1 ? static_cast<float>(frame) / static_cast<float>(frames - 1) : 1.0f; }
  // Button state read from the name ("_down", "_disabled", else up).
  ButtonState state() const;
  // Stable per-name number for small variations.
  unsigned seed() const;
};

}  // namespace assetgen
