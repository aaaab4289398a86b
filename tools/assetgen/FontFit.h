#pragma once
// How narrow a font must be baked so that the longest caption the game draws in
// it fits the room the layout gives that caption. The manifest states both on
// the font's line: fit="WIDTH:CAPTION" (pixels at the hi resolution; "\n" in the
// caption separates lines, the longest line counts).
#include <string>

#include "FontBaker.h"

namespace assetgen {

class TrueTypeFont;

class FontFit {
 public:
  // The caption's widest line in the font as baked: advances, kerning and the
  // stroke each glyph adds.
  static int captionWidth(const TrueTypeFont& font, const FontStyle& style, const std::string& caption);

  // style.widthScale for the fit: 1 when the caption fits already, else the
  // largest scale at which it does. False with a message for a malformed value.
  static bool apply(const TrueTypeFont& font, const std::string& fit, FontStyle& style, std::string& error);
};

}  // namespace assetgen
