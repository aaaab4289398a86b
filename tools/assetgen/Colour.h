#pragma once
#include <cstdint>
#include <string>

namespace assetgen {

struct Colour {
  uint8_t r = 0, g = 0, b = 0, a = 255;

  // "#rrggbb" or "#rrggbbaa"; anything else gives the fallback.
  static Colour parse(const std::string& text, Colour fallback);
  Colour scaled(float factor) const;        // darker below 1, lighter above
  Colour mixed(Colour other, float t) const;  // t = 0 this, 1 other
  Colour withAlpha(uint8_t alpha) const { return Colour{r, g, b, alpha}; }
  Colour greyed() const;                       // the disabled look
};

}  // namespace assetgen
