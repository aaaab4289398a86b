/*
 * Applies a support grant to the global coin and crystal counts and describes each change in the
 * caller's text buffer. Each non-zero field is one step, clamped and then reported by append.
 * Adding works on the result of setting, so set 100 and add 50 gives 150.
 */
#include "online/SupportGrant.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>

#include "globals/Globals.h"

namespace {

// Coins and crystals stay within 0 ... 2^31 - 1, whatever a support file says.
int32_t clamped(long double value) {
  // The bounds are compared in long double before the cast, since converting a value that int32_t
  // cannot hold is undefined.
  constexpr int32_t lo = 0;
  constexpr auto hi = std::numeric_limits<int32_t>::max();
  if (value < lo) return lo;
  if (value > hi) return hi;
  return static_cast<int32_t>(value);
}

void append(char* text, std::size_t size, const char* format, ...) {
  const std::size_t used = std::strlen(text);
  // Stops when only the terminator fits; this also keeps size - used from wrapping below. Longer
  // text is cut by vsnprintf.
  if (used + 1 >= size) return;
  va_list args;
  va_start(args, format);
  std::vsnprintf(text + used, size - used, format, args);
  va_end(args);
}

void dropTrailingLineBreak(char* text) {
  const std::size_t n = std::strlen(text);
  if (n > 0 && text[n - 1] == '\n') text[n - 1] = '\0';
}

}  // namespace

bool ApplySupportGrant(const sSupportGrant& grant, char* text, std::size_t textSize) {
  if (!text || textSize == 0) return false;
  text[0] = '\0';
  if (!grant.nSetCoins && !grant.nAddCoins && !grant.nSetCrystals && !grant.nAddCrystals) return false;

  if (grant.nSetCoins) {
    g_nCoins = clamped(static_cast<long double>(grant.nSetCoins));
    append(text, textSize, "Coins set to %llu\n\n", static_cast<unsigned long long>(g_nCoins));
  }
  if (grant.nAddCoins) {
    const int32_t before = g_nCoins;
    // The sum is made in long double, so it cannot overflow. The text reports the real difference:
    // 2147483600 plus 100 stops at 2147483647 and reads "Added 47 coins".
    g_nCoins = clamped(static_cast<long double>(g_nCoins) + static_cast<long double>(grant.nAddCoins));
    append(text, textSize, "Added %lld coins\nCoins now set to %lu\n\n",
           static_cast<long long>(static_cast<int64_t>(g_nCoins) - before), static_cast<unsigned long>(g_nCoins));
  }
  if (grant.nSetCrystals) {
    g_nCrystals = clamped(grant.nSetCrystals);
    append(text, textSize, "Crystals set to %d\n\n", static_cast<int>(g_nCrystals));
  }
  if (grant.nAddCrystals) {
    const int32_t before = g_nCrystals;
    // A negative amount takes crystals away, down to zero: 5 with a grant of -8 becomes 0,
    // reported as "Added -5 crystals".
    g_nCrystals = clamped(static_cast<long double>(g_nCrystals) + grant.nAddCrystals);
    append(text, textSize, "Added %d crystals\nCrystals now set to %ld\n\n",
           static_cast<int>(static_cast<int64_t>(g_nCrystals) - before), static_cast<long>(g_nCrystals));
  }
  // Each message ends in two line breaks, and each call removes one.
  dropTrailingLineBreak(text);
  dropTrailingLineBreak(text);
  return true;
}
