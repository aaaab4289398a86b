/*
 * Keeps the range check in one place, so that a value naming no achievement never indexes the
 * flags or the id table.
 */
#include "achievements/Achievements.h"

#include "zidoda/BuildSettings.h"
#include "zidoda/CMobGameNetwork.h"

const char* const g_pAchievementIDs[kNumAchievements] = {POGWUMP_ACHIEVEMENT_IDS};

namespace {

constexpr float kCompletedPercent = 100.0f;

bool isAchievement(eAchievements a) { return static_cast<int>(a) >= 0 && static_cast<int>(a) < kNumAchievements; }

}  // namespace

bool CheckAchievement(eAchievements a) { return !isAchievement(a) || g_bAchievementUnlocked[a]; }

void UnlockAchievement(eAchievements a) {
  if (isAchievement(a)) g_bAchievementUnlocked[a] = true;
}

void PostAchievement(eAchievements a) {
  // An achievement without an id returns here and stays locked.
  if (!isAchievement(a) || g_bAchievementUnlocked[a] || !g_pAchievementIDs[a]) return;
  CMobGameNetwork network;
  network.PostAchievement(g_pAchievementIDs[a], kCompletedPercent);
  // The flag set here makes a second call return early, so one unlock posts once.
  UnlockAchievement(a);
}

bool CheckUnlockedAllAchievements() {
  for (bool unlocked : g_bAchievementUnlocked)
    if (!unlocked) return false;
  return true;
}
