#include "zidoda/MobUrl.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '~';
}

// Encodes every byte that keep() rejects as "%xx"; a space as "+" when spaceAsPlus.
template <class Keep>
char* encode(const char* text, bool spaceAsPlus, Keep keep) {
  static const char kHex[] = "0123456789abcdef";
  char* out = static_cast<char*>(std::malloc(std::strlen(text) * 3 + 1));
  if (!out) return nullptr;
  char* o = out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (keep(*p)) {
      *o++ = static_cast<char>(*p);
    } else if (*p == ' ' && spaceAsPlus) {
      *o++ = '+';
    } else {
      *o++ = '%';
      *o++ = kHex[*p >> 4];
      *o++ = kHex[*p & 0x0F];
    }
  }
  *o = '\0';
  return out;
}

// Value of a hex digit as the decoder has always read it: digits by value, anything
// else as a letter (wrapping, so the result is cut to 8 bits like a byte).
unsigned nibble(char ch) {
  const unsigned char c = static_cast<unsigned char>(ch);
  if (c >= '0' && c <= '9') return c - '0';
  return static_cast<unsigned>(std::tolower(c) - 'a' + 10);
}

}  // namespace

char* url_encode(const char* text, bool spaceAsPlus) {
  return encode(text, spaceAsPlus, isUnreserved);
}

char* MobUrlEncode(const char* text) {
  return encode(text, false, [](unsigned char c) {
    return isUnreserved(c) || std::strchr("=:/&?,'", c) != nullptr;
  });
}

char* url_decode(const char* text) {
  const std::size_t length = std::strlen(text);
  char* out = static_cast<char*>(std::malloc(length + 1));
  if (!out) return nullptr;
  char* o = out;
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '+') {
      *o++ = ' ';
    } else if (c == '%') {
      // Needs two characters before the terminator; a short one is dropped.
      if (i + 2 < length) {
        const unsigned value = (nibble(text[i + 1]) << 4) | nibble(text[i + 2]);
        *o++ = static_cast<char>(value & 0xFFu);
        i += 2;
      }
    } else {
      *o++ = static_cast<char>(c);
    }
  }
  *o = '\0';
  return out;
}
