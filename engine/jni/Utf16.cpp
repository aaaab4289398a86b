/*
 * Converts between zero-terminated UTF-8 and counted UTF-16, one code point at a time, without
 * ever reporting an error. Towards UTF-16, decodeUtf8 advances the caller's index and large code
 * points are split into surrogate pairs; the way back rejoins pairs and lets appendUtf8 write the
 * bytes.
 */
#include "engine/jni/Utf16.h"

namespace engine::jni {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

// Decodes one character at text[i], advancing i past the bytes it used.
std::uint32_t decodeUtf8(const unsigned char* text, std::size_t& i) {
  // The lead byte is consumed even when invalid, so the caller's loop always moves on.
  const unsigned char lead = text[i++];
  if (lead < 0x80) return lead;
  int extra;
  std::uint32_t cp;
  std::uint32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed and is decoded next: C3 41 gives U+FFFD, then "A".
    if ((text[i] & 0xC0) != 0x80) return kReplacement;  // also stops at the terminator
    cp = (cp << 6) | (text[i++] & 0x3F);
  }
  // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

// For example, U+00E9 takes the two-byte branch and becomes C3 A9.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::vector<std::uint16_t> utf8ToUtf16(const char* text) {
  std::vector<std::uint16_t> units;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  for (std::size_t i = 0; bytes[i] != 0;) {
    const std::uint32_t cp = decodeUtf8(bytes, i);
    if (cp >= 0x10000) {
      // For U+1F600 the offset is 0xF600, giving the pair D83D DE00.
      units.push_back(static_cast<std::uint16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<std::uint16_t>(cp));
    }
  }
  return units;
}

std::string utf16ToUtf8(const std::uint16_t* units, std::size_t count) {
  std::string out;
  // A lower bound, since no unit yields less than one byte.
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t cp = units[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      // The increment consumes the low surrogate, so the loop does not see it again.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    appendUtf8(out, cp);
  }
  return out;
}

}  // namespace engine::jni
