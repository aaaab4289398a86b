#pragma once
// The game's achievements: one unlocked flag each (g_bAchievementUnlocked, not
// saved) and the game network's id of each. No scene unlocks or posts any of them
// yet; the operations are ready for one that does.
#include "globals/Globals.h"

// A fixed underlying type: values from outside (files, callers) that name no
// enumerator stay well-defined, so the range checks that refuse them are too.
enum eAchievements : int {
  eAchievement0 = 0,
  eAchievement1,
  eAchievement2,
  eAchievement3,
  eAchievement4,
  eAchievement5,
  eAchievement6,
  eAchievement7,
  eAchievement8,
};

// The game network's id per achievement (a build setting); null: no id.
extern const char* const g_pAchievementIDs[kNumAchievements];

// The flag; a value outside 0-8 counts as unlocked.
bool CheckAchievement(eAchievements a);
// Sets the flag of 0-8; other values are ignored.
void UnlockAchievement(eAchievements a);
// Posts a locked achievement that has an id as completed to the game network,
// then unlocks it. Anything else does nothing.
void PostAchievement(eAchievements a);
bool CheckUnlockedAllAchievements();
