/*
 * Gates the menu's interstitial on two things, signs that the player has played and the shared ad
 * rules, with a clock restarted at launch.
 */
#include "ads/MenuAdCadence.h"

#include "ads/CGameInterstitial.h"
#include "globals/Globals.h"
#include "engine/StartValues.h"
#include "zidoda/MobTime.h"

namespace {
bool s_bGamePlayedThisRun = false;
}  // namespace

const engine::StartValues kStartValues(s_bGamePlayedThisRun);

void StartMenuAdClock() { g_dwShowMenuInterstitialAdTimer = GetTimeInSeconds(); }

void NoteGamePlayed() { s_bGamePlayedThisRun = true; }

bool HasPlayedAGame() {
  if (s_bGamePlayedThisRun || g_nLevelReached > 0 || g_nBestSurvivalTime > 0) return true;
  // Splats alone count, even with no level reached.
  for (int32_t splats : g_nLevelSplats)
    if (splats > 0) return true;
  return false;
}

bool IsMenuAdDue() { return HasPlayedAGame() && CGameInterstitial::IsAdDue(true); }
