#pragma once
// The numbers of a level summary: what the crush and health (Survival: time)
// bonuses are worth, the splat rating 0-3 and the crystals it earns, and the steps
// the counters take.
#include "globals/Globals.h"

struct sSummaryBonus {
  int nCrushBonus = 0;
  int nHealthBonus = 0;
  int nSplats = 0;
  int nCrystalsAwarded = 0;
  int nCrushStep = 1;   // a tenth of the bonus, at least 1
  int nHealthStep = 1;
};

// Story (and Little Ones): the level's kills, health x the chapter's factor (2, 3,
// 4, 6, 10), splats 3 / 2 / 1 / 0 for health >= 100 / >= 50 / >= 1 / 0, and one
// crystal per splat above bestSplats. Survival: the run's earlier kills, 4 per
// whole second, no splats and no crystals.
sSummaryBonus CalculateSummaryBonus(eGameMode mode, int nLevelIndex, int nHealth, int nDeadZibbles,
                                    int nBestSplats, int nSurvivalKills, float fSurvivalTime);

// The same from the globals of the level just ended.
sSummaryBonus CalculateSummaryBonus(int nSurvivalKills, float fSurvivalTime);
