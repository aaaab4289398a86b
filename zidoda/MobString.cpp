/*
 * Works on plain null-terminated bytes with no shared state. Edits happen in place or in a buffer
 * the caller supplies, and only MobStrDup allocates. Both comma formatters end in
 * MobStrFormatWithCommas, which does the grouping and the cutting to size.
 */
#include "zidoda/MobString.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

char* MobStrDup(const char* text) {
  if (!text) return nullptr;
  const std::size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(size));
  if (copy) std::memcpy(copy, text, size);
  return copy;
}

int MobStrCaseCmp(const char* a, const char* b) { return strcasecmp(a, b); }

const char* MobStrrchr(const char* text, int c) {
  const char wanted = static_cast<char>(c);
  if (wanted == '\0') return nullptr;
  // i stays one above the index it tests, so the unsigned counter stops at 0 without wrapping, and
  // an empty text skips the loop.
  for (std::size_t i = std::strlen(text); i > 0; --i)
    if (text[i - 1] == wanted) return text + i - 1;
  return nullptr;
}

char* MobStrrchr(char* text, int c) {
  return const_cast<char*>(MobStrrchr(static_cast<const char*>(text), c));
}

char* MobStrRev(char* text) {
  std::size_t n = std::strlen(text);
  // Swaps the ends inwards; with an odd length the middle byte stays put.
  for (std::size_t i = 0; i < n / 2; ++i) {
    const char t = text[i];
    text[i] = text[n - 1 - i];
    text[n - 1 - i] = t;
  }
  return text;
}

char* MobStrlwr(char* text) {
  // The cast to unsigned char matters: tolower is undefined for negative values, which bytes above
  // 127 have where char is signed.
  for (char* p = text; *p; ++p) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  return text;
}

unsigned int MobStrHash(const char* text) {
  unsigned int h = 5381;
  // Reads bytes as unsigned so that the hash does not depend on the sign of char. "a" gives 5381 *
  // 33 + 97 = 177670.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    h = h * 33 + *p;
  return h;
}

void MobStrFormatWithCommas(const char* digits, char* out, std::size_t outSize) {
  if (!out || outSize == 0) return;
  const char* dot = std::strchr(digits, '.');
  const std::size_t intLength = dot ? static_cast<std::size_t>(dot - digits) : std::strlen(digits);
  std::size_t n = 0;
  auto put = [&](char c) {
    // Holds back one byte for the terminator; characters that no longer fit are dropped.
    if (n + 1 < outSize) out[n++] = c;
  };
  for (std::size_t i = 0; i < intLength; ++i) {
    // A comma goes in when the digits left are a multiple of three: "1234567" gets one at i = 1 (6
    // left) and at i = 4 (3 left).
    if (i > 0 && (intLength - i) % 3 == 0) put(',');
    put(digits[i]);
  }
  for (const char* p = dot; p && *p; ++p) put(*p);
  out[n] = '\0';
}

void MobStrFormatValueWithCommas(char* out, std::size_t outSize, unsigned long long value,
                                 bool cents) {
  // The largest 64-bit value has 20 digits, or 21 characters with the point, so 32 bytes hold
  // either form.
  char digits[32];
  if (cents)
    std::snprintf(digits, sizeof digits, "%llu.%02u", value / 100,
                  static_cast<unsigned>(value % 100));
  else
    std::snprintf(digits, sizeof digits, "%llu", value);
  MobStrFormatWithCommas(digits, out, outSize);
}

void FormatWithCommas(const char* digits, char* out, std::size_t outSize) {
  MobStrFormatWithCommas(digits, out, outSize);
}

char* FormatCreditsString(unsigned long long value, char* out, std::size_t outSize) {
  if (out && outSize > 0) std::snprintf(out, outSize, "%0.2f", static_cast<float>(value) / 100.0);
  return out;
}
