/*
 * Works out the summary's figures without changing any global, so awarding the crystals is left to
 * the caller. The longer overload does the arithmetic from its arguments alone; the shorter one
 * feeds it the globals of the current mode and level.
 */
#include "popups/SummaryBonus.h"

#include <algorithm>

namespace {

constexpr int kLevelsPerChapter = 10;
// One factor per chapter; kChapters follows the length of this table.
constexpr int kHealthFactor[] = {2, 3, 4, 6, 10};
constexpr int kChapters = static_cast<int>(sizeof(kHealthFactor) / sizeof(kHealthFactor[0]));
constexpr int kTimeBonusPerSecond = 4;

int splatsForHealth(int health) {
  if (health >= 100) return 3;
  if (health >= 50) return 2;
  if (health >= 1) return 1;
  return 0;
}

// Lets a counter finish in about ten steps: 250 gives 25. A bonus below 10 would give 0 and never
// move, hence the minimum of 1.
int counterStep(int bonus) { return std::max(1, bonus / 10); }

}  // namespace

sSummaryBonus CalculateSummaryBonus(eGameMode mode, int nLevelIndex, int nHealth, int nDeadZibbles,
                                    int nBestSplats, int nSurvivalKills, float fSurvivalTime) {
  sSummaryBonus bonus;
  if (mode == eGameModeSurvival) {
    bonus.nCrushBonus = nSurvivalKills;
    // The cast drops the fraction before multiplying, so 59.9 seconds earn 59 * 4 = 236.
    bonus.nHealthBonus = kTimeBonusPerSecond * static_cast<int>(fSurvivalTime);
  } else {
    // The clamp keeps the table index valid for any level. Level index 23 falls in chapter 2, so
    // health 80 earns 4 * 80 = 320.
    const int chapter = std::clamp(nLevelIndex / kLevelsPerChapter, 0, kChapters - 1);
    bonus.nCrushBonus = nDeadZibbles;
    bonus.nHealthBonus = kHealthFactor[chapter] * nHealth;
    bonus.nSplats = splatsForHealth(nHealth);
    bonus.nCrystalsAwarded = std::max(0, bonus.nSplats - nBestSplats);
  }
  bonus.nCrushStep = counterStep(bonus.nCrushBonus);
  bonus.nHealthStep = counterStep(bonus.nHealthBonus);
  return bonus;
}

sSummaryBonus CalculateSummaryBonus(int nSurvivalKills, float fSurvivalTime) {
  const int level = g_nGameLevel[g_eGameMode];
  // Outside the story the best rating is 0, so every splat earns a crystal; the range test also
  // guards the array read.
  const bool story = g_eGameMode == eGameModeStory && level >= 0 && level < kNumStoryLevels;
  const int best = story ? g_nLevelSplats[level] : 0;
  return CalculateSummaryBonus(g_eGameMode, level, g_nHealthLeft, g_nDeadZibbles, best, nSurvivalKills,
                               fSurvivalTime);
}
