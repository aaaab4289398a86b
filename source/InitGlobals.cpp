#include "InitGlobals.h"

#include <cstring>

#include "Globals.h"
#include "SavedGame.h"
#include "SoundTable.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobAnalytics.h"
#include "zidoda/MobPlatformQueries.h"

void InitGlobals() {
  // ZidOda::g_bSupportFrameLists := true goes here once the frame lists exist.
  // g_pAppcelerator := new CAppceleratorWrapper goes here once the cloud client exists.
  g_pAnalytics = new CMobAnalytics();
  g_pAnalytics->init(POGWUMP_ANALYTICS_KEY);

  GetVersionString(g_szVersion, kVersionTextSize);
  GetBuildString(g_szBuildVersion, kVersionTextSize);

  FillAssetDirectories();

  // The menu items' default font (24 x g_fPosScaleY, "assets/fonts/coolvetica rg.ttf")
  // is set here once the engine's menu items keep a default font.
  BuildSoundTable();
  g_bExternalAudioPlaying = IsAudioAlreadyPlaying();

  std::memset(g_bAchievementUnlocked, 0, sizeof(g_bAchievementUnlocked));
  // The ad-provider tables are set here once the ad layer exists.
  MobGetOSVersion(&g_nOSMajor, &g_nOSMinor, &g_nOSRevision);
  std::memset(g_nLevelSplats, 0, sizeof(g_nLevelSplats));

  LoadSettingsAtStartup();  // ends with g_bSafeToSaveData := true
}

void UnloadGlobals() {
  delete g_pAnalytics;
  g_pAnalytics = nullptr;
  // g_pAppcelerator is deleted here once the cloud client exists.
  g_pAppcelerator = nullptr;
}
