#pragma once
#include <string>

#include "Colour.h"

namespace assetgen {

class TrueTypeFont;

struct FontStyle {
  int size = 32;  // em size in pixels
  Colour fill{255, 255, 255, 255};
  int stroke = 0;  // outline width in pixels
  Colour strokeColour{0, 0, 0, 255};
  float widthScale = 1.0f;  // below 1: baked condensed (FontFit)
};

// Bakes printable ASCII (and the copyright and registered signs) of a
// TrueType face into a bitmap font: a text .fnt (info, common, page, chars,
// char, kernings, kerning lines) and its page image beside it.
class FontBaker {
 public:
  static bool bake(const TrueTypeFont& font, const std::string& fntPath, const FontStyle& style, std::string& error);
};

}  // namespace assetgen
