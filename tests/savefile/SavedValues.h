#pragma once
// Every global the save file holds, captured as one value so tests can compare
// what was saved with what came back.
#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "globals/Globals.h"

struct SavedValues {
  int32_t volumeSfx = 0;
  int32_t volumeMusic = 0;
  bool mute = false;
  int32_t coins = 0;
  int32_t crystals = 0;
  uint32_t ratePopupTime = 0;
  uint32_t sharePopupTime = 0;
  uint32_t checkForUpdateTime = 0;
  int32_t lastNewsNum = 0;
  bool allowNotifications = false;
  int32_t dayInterstitialShown = 0;
  int32_t numInterstitialShownToday = 0;
  int32_t maxInterstitialShownToday = 0;
  std::string supportGUID;
  std::array<int32_t, kNumStoryLevels> levelSplats{};
  uint32_t bestSurvivalTime = 0;
  int32_t levelReached = 0;
  int32_t hintsShown = 0;

  static SavedValues Capture();
  void Apply() const;

  // Distinct, non-default values that all follow from `generation`, so a file
  // mixing two saves can be told from either.
  static SavedValues ForGeneration(uint32_t generation);
  // True when every value is the one ForGeneration(generation) gives.
  bool IsGeneration(uint32_t generation) const { return *this == ForGeneration(generation); }

  bool operator==(const SavedValues& other) const;
  bool operator!=(const SavedValues& other) const { return !(*this == other); }
};

std::ostream& operator<<(std::ostream& out, const SavedValues& v);
