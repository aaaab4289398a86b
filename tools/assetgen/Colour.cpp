/*
 * Reads hex colour text and derives new colours one channel at a time in float, passing each
 * computed channel through one rounding clamp so that none can wrap around a byte.
 */
#include "Colour.h"

#include <algorithm>
#include <cstdlib>

namespace assetgen {

namespace {
uint8_t clampByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }
}  // namespace

Colour Colour::parse(const std::string& text, Colour fallback) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return fallback;
  char* end = nullptr;
  // Eight hex digits fill exactly 32 bits, so the value fits even where unsigned long is 32 bits
  // wide.
  const unsigned long value = std::strtoul(text.c_str() + 1, &end, 16);
  if (*end != '\0') return fallback;
  if (text.size() == 7) {
    return Colour{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value), 255};
  }
  return Colour{static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                static_cast<uint8_t>(value)};
}

Colour Colour::scaled(float factor) const {
  if (factor <= 1.0f) return Colour{clampByte(r * factor), clampByte(g * factor), clampByte(b * factor), a};
  // Capping t at 1 makes factor 2 and above white; factor 1.5 takes a channel of 100 to 178.
  const float t = std::min(factor - 1.0f, 1.0f);
  return Colour{clampByte(r + (255 - r) * t), clampByte(g + (255 - g) * t), clampByte(b + (255 - b) * t), a};
}

Colour Colour::mixed(Colour other, float t) const {
  return Colour{clampByte(r + (other.r - r) * t), clampByte(g + (other.g - g) * t), clampByte(b + (other.b - b) * t),
                clampByte(a + (other.a - a) * t)};
}

Colour Colour::greyed() const {
  const float grey = 0.3f * r + 0.59f * g + 0.11f * b;
  // Squeezes the grey into 60..213, so neither pure black nor pure white comes out.
  const uint8_t level = clampByte(grey * 0.6f + 60.0f);
  return Colour{level, level, level, a};
}

}  // namespace assetgen
