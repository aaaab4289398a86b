#include "app/InitGlobals.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "ads/GameAds.h"
#include "globals/Globals.h"
#include "online/CAppceleratorWrapper.h"
#include "save/CSettings.h"
#include "save/SavedGame.h"
#include "sound/SoundTable.h"
#include "engine/MenuItem.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobAnalytics.h"
#include "zidoda/CMobFrameList.h"
#include "zidoda/CMobFile.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobLocalName.h"
#include "zidoda/MobPlatformQueries.h"

void InitGlobals() {
  ZidOda::g_bSupportFrameLists = true;
  ReserveSaveFileNames();
  g_pAppcelerator = new CAppceleratorWrapper();
  g_pAnalytics = new CMobAnalytics();
  g_pAnalytics->init(POGWUMP_ANALYTICS_KEY);

  GetVersionString(g_szVersion, kVersionTextSize);
  GetBuildString(g_szBuildVersion, kVersionTextSize);

  FillAssetDirectories();

  engine::MenuItem::setDefaultFont(std::string(ZidOda::g_szAppFontDir) + "/coolvetica rg.ttf",
                                   static_cast<int>(std::lround(24 * ZidOda::g_fPosScaleY)));
  BuildSoundTable();
  g_bExternalAudioPlaying = IsAudioAlreadyPlaying();

  std::memset(g_bAchievementUnlocked, 0, sizeof(g_bAchievementUnlocked));
  SetAdProviderTables();
  MobGetOSVersion(&g_nOSMajor, &g_nOSMinor, &g_nOSRevision);
  std::memset(g_nLevelSplats, 0, sizeof(g_nLevelSplats));

  LoadSettingsAtStartup();  // ends with g_bSafeToSaveData := true
}

// No name from a server or a download may replace the save, its backup or the
// error copy.
void ReserveSaveFileNames() {
  char backup[CMobFile::kMaxPath];
  std::snprintf(backup, sizeof backup, "%s%s", kBackupFilePrefix, kSaveFileName);
  MobReserveLocalName(kSaveFileName);
  MobReserveLocalName(backup);
  MobReserveLocalName(kErrorFileName);
}

void UnloadGlobals() {
  delete g_pAnalytics;
  g_pAnalytics = nullptr;
  // The HTTP worker has been stopped before (AppDelegate), so no answer is on its way.
  if (g_pAppcelerator) g_pAppcelerator->release();
  g_pAppcelerator = nullptr;
}
