/*
 * Turns elapsed seconds into coins in whole numbers, rounding down.
 */
#include "achievements/BonusCoins.h"

#include <algorithm>

#include "globals/Globals.h"
#include "zidoda/MobTime.h"

unsigned CalculateBonusCoins() { return CalculateBonusCoinsAt(GetTimeInSeconds()); }

unsigned CalculateBonusCoinsAt(unsigned now) {
  const unsigned elapsed = std::min(now - g_dwBonusCreditTime, kBonusCoinsFullSeconds);
  // 3600 s give 5000 coins; the product peaks at 72,000,000, which fits 32 bits.
  return elapsed * kMaxBonusCoins / kBonusCoinsFullSeconds;
}
