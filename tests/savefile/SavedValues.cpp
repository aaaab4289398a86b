/*
 * Copies the saved globals into a value and back, and derives a full set of values from one
 * generation number. Capture and Apply mirror each other member for member, and Fields ties the
 * same members for operator==, on which IsGeneration rests. A new member has to be added to each
 * of these, to ForGeneration and to the printer, or a difference in it goes unnoticed.
 */
#include "SavedValues.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>

namespace {

// The tuple holds references into v, so it must not outlive v; operator== uses it within a single
// expression.
auto Fields(const SavedValues& v) {
  return std::tie(v.volumeSfx, v.volumeMusic, v.mute, v.coins, v.crystals, v.ratePopupTime,
                  v.sharePopupTime, v.checkForUpdateTime, v.lastNewsNum, v.allowNotifications,
                  v.dayInterstitialShown, v.numInterstitialShownToday,
                  v.maxInterstitialShownToday, v.supportGUID, v.levelSplats, v.bestSurvivalTime,
                  v.levelReached, v.hintsShown);
}

}  // namespace

SavedValues SavedValues::Capture() {
  SavedValues v;
  v.volumeSfx = g_nVolumeSfx;
  v.volumeMusic = g_nVolumeMusic;
  v.mute = g_bMute;
  v.coins = g_nCoins;
  v.crystals = g_nCrystals;
  v.ratePopupTime = g_dwRatePopupTime;
  v.sharePopupTime = g_dwSharePopupTime;
  v.checkForUpdateTime = g_dwCheckForUpdateTime;
  v.lastNewsNum = g_nLastNewsNum;
  v.allowNotifications = g_bAllowNotifications;
  v.dayInterstitialShown = g_nDayInterstitialShown;
  v.numInterstitialShownToday = g_nNumInterstitialShownToday;
  v.maxInterstitialShownToday = g_nMaxInterstitialShownToday;
  // strnlen stops at the end of the array, so an id that fills it without a terminator is not read
  // past.
  v.supportGUID.assign(g_szSupportGUID, strnlen(g_szSupportGUID, sizeof(g_szSupportGUID)));
  // The size is that of the global, so both arrays must keep the same element type and count.
  std::memcpy(v.levelSplats.data(), g_nLevelSplats, sizeof(g_nLevelSplats));
  v.bestSurvivalTime = g_nBestSurvivalTime;
  v.levelReached = g_nLevelReached;
  v.hintsShown = g_nHintsShown;
  return v;
}

void SavedValues::Apply() const {
  g_nVolumeSfx = volumeSfx;
  g_nVolumeMusic = volumeMusic;
  g_bMute = mute;
  g_nCoins = coins;
  g_nCrystals = crystals;
  g_dwRatePopupTime = ratePopupTime;
  g_dwSharePopupTime = sharePopupTime;
  g_dwCheckForUpdateTime = checkForUpdateTime;
  g_nLastNewsNum = lastNewsNum;
  g_bAllowNotifications = allowNotifications;
  g_nDayInterstitialShown = dayInterstitialShown;
  g_nNumInterstitialShownToday = numInterstitialShownToday;
  g_nMaxInterstitialShownToday = maxInterstitialShownToday;
  // Clearing the whole buffer first keeps the tail of a longer, earlier id from showing behind a
  // shorter one. An id of the buffer's size or more is cut and gets no terminator.
  std::memset(g_szSupportGUID, 0, sizeof(g_szSupportGUID));
  std::memcpy(g_szSupportGUID, supportGUID.data(),
              std::min(supportGUID.size(), sizeof(g_szSupportGUID)));
  std::memcpy(g_nLevelSplats, levelSplats.data(), sizeof(g_nLevelSplats));
  g_nBestSurvivalTime = bestSurvivalTime;
  g_nLevelReached = levelReached;
  g_nHintsShown = hintsShown;
}

SavedValues SavedValues::ForGeneration(uint32_t generation) {
  const int32_t g = static_cast<int32_t>(generation);
  SavedValues v;
  // The two volumes stay within 0 to 100 and add up to 100: generation 102 gives 1 and 99.
  v.volumeSfx = g % 101;
  v.volumeMusic = 100 - g % 101;
  v.mute = generation % 2 == 1;
  v.coins = 1000 + g;
  v.crystals = -7 - g;
  v.ratePopupTime = 1'600'000'000u + generation;
  v.sharePopupTime = 1'700'000'000u + generation;
  // Above the signed 32-bit maximum, so a time that passes through a signed comparison or a wider
  // signed type would show.
  v.checkForUpdateTime = 0xF0000000u + generation;
  v.lastNewsNum = 3 * g + 1;
  v.allowNotifications = generation % 2 == 0;
  v.dayInterstitialShown = 19000 + g;
  v.numInterstitialShownToday = g % 7;
  v.maxInterstitialShownToday = 5 + g;
  char guid[64];
  std::snprintf(guid, sizeof(guid), "guid-%u-", generation);
  v.supportGUID = guid;
  // Pads to a fixed length: generation 5 gives "guid-5-" and 56 times 'x'.
  v.supportGUID.resize(63, 'x');   // the longest id the global can hold
  // Runs through 0 to 3, shifted by the generation: generation 5 starts 1, 2, 3, 0.
  for (int i = 0; i < kNumStoryLevels; ++i) v.levelSplats[i] = (g + i) % 4;
  v.bestSurvivalTime = 60u * generation + 1;
  v.levelReached = g % kNumStoryLevels;
  // Sets the top bit so that the full 32 bits are tested; the signed value is negative,
  // -2147483647 for generation 1.
  v.hintsShown = static_cast<int32_t>(0x80000000u | generation);
  return v;
}

bool SavedValues::operator==(const SavedValues& other) const {
  return Fields(*this) == Fields(other);
}

std::ostream& operator<<(std::ostream& out, const SavedValues& v) {
  out << "{sfx " << v.volumeSfx << ", music " << v.volumeMusic << ", mute " << v.mute
      << ", coins " << v.coins << ", crystals " << v.crystals << ", rate " << v.ratePopupTime
      << ", share " << v.sharePopupTime << ", update " << v.checkForUpdateTime << ", news "
      << v.lastNewsNum << ", notify " << v.allowNotifications << ", day "
      << v.dayInterstitialShown << ", shown " << v.numInterstitialShownToday << ", max "
      << v.maxInterstitialShownToday << ", guid \"" << v.supportGUID << "\", splats";
  for (int32_t s : v.levelSplats) out << ' ' << s;
  return out << ", survival " << v.bestSurvivalTime << ", reached " << v.levelReached
             << ", hints " << v.hintsShown << "}";
}
