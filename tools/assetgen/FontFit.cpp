/*
 * Measures a caption as the baked font will set it and narrows the style's width scale until it
 * fits. apply() runs captionWidth() once per trial scale. Size and stroke must be set before
 * apply(), because the measurement uses both.
 */
#include "FontFit.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "TrueTypeFont.h"

namespace assetgen {

int FontFit::captionWidth(const TrueTypeFont& font, const FontStyle& style, const std::string& caption) {
  const float size = static_cast<float>(style.size);
  int widest = 0;
  std::istringstream lines(caption);
  std::string line;
  while (std::getline(lines, line)) {
    int width = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      const int c = static_cast<unsigned char>(line[i]);
      width += font.advance(c, size, style.widthScale) + style.stroke;
      // The last glyph has no neighbour, so n glyphs get n advances and n - 1 kernings.
      if (i + 1 < line.size())
        width += font.kerning(c, static_cast<unsigned char>(line[i + 1]), size, style.widthScale);
    }
    widest = std::max(widest, width);
  }
  return widest;
}

bool FontFit::apply(const TrueTypeFont& font, const std::string& fit, FontStyle& style, std::string& error) {
  style.widthScale = 1.0f;
  if (fit.empty()) return true;
  const size_t colon = fit.find(':');
  char* end = nullptr;
  const long room = colon == std::string::npos ? 0 : std::strtol(fit.c_str(), &end, 10);
  // The number must stop exactly at the colon: "300:PLAY" gives 300, while "300px:PLAY", "0:PLAY"
  // and "300:" are refused.
  if (colon == std::string::npos || end != fit.c_str() + colon || room <= 0 || colon + 1 >= fit.size()) {
    error = "fit wants WIDTH:CAPTION, got '" + fit + "'";
    return false;
  }
  const std::string caption = fit.substr(colon + 1);
  // Rounding of each advance makes the width step: narrow until it fits.
  for (float scale = 1.0f; scale >= 0.3f; scale -= 0.01f) {
    style.widthScale = scale;
    if (captionWidth(font, style, caption) <= room) return true;
  }
  error = "'" + caption + "' cannot be made " + std::to_string(room) + " pixels wide";
  return false;
}

}  // namespace assetgen
