/*
 * Brings the game's globals up at launch and drops the service pointers at shutdown. The order
 * counts: the menu font path is built from a directory text that has to be filled first.
 */
#include "InitGlobals.h"

#include <cmath>
#include <cstring>
#include <string>

#include "GameAds.h"
#include "Globals.h"
#include "SavedGame.h"
#include "SoundTable.h"
#include "engine/MenuItem.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobAnalytics.h"
#include "zidoda/CMobFrameList.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobPlatformQueries.h"

void InitGlobals() {
  ZidOda::g_bSupportFrameLists = true;
  // g_pAppcelerator := new CAppceleratorWrapper goes here once the cloud client exists.
  g_pAnalytics = new CMobAnalytics();
  g_pAnalytics->init(POGWUMP_ANALYTICS_KEY);

  GetVersionString(g_szVersion, kVersionTextSize);
  GetBuildString(g_szBuildVersion, kVersionTextSize);

  FillAssetDirectories();

  // The size follows the vertical screen scale and is rounded: a scale of 1.5 gives 36.
  engine::MenuItem::setDefaultFont(std::string(ZidOda::g_szAppFontDir) + "/coolvetica rg.ttf",
                                   static_cast<int>(std::lround(24 * ZidOda::g_fPosScaleY)));
  BuildSoundTable();
  g_bExternalAudioPlaying = IsAudioAlreadyPlaying();

  std::memset(g_bAchievementUnlocked, 0, sizeof(g_bAchievementUnlocked));
  SetAdProviderTables();
  MobGetOSVersion(&g_nOSMajor, &g_nOSMinor, &g_nOSRevision);
  std::memset(g_nLevelSplats, 0, sizeof(g_nLevelSplats));

  // Runs after the clears above, so they cannot wipe anything it loads.
  LoadSettingsAtStartup();  // ends with g_bSafeToSaveData := true
}

void UnloadGlobals() {
  delete g_pAnalytics;
  // The ad code tests this pointer before logging, so a null turns its later events into no-ops.
  g_pAnalytics = nullptr;
  // g_pAppcelerator is deleted here once the cloud client exists.
  g_pAppcelerator = nullptr;
}
