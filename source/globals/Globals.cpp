/*
 * Holds the storage for the game's shared globals with their start values, and the routines that
 * refill parts of it. Defaults reach the globals by three paths: the definitions, kStartValues for
 * a process reset, and ResetGlobalData for the player's data. The last is not interchangeable with
 * the others, because it stamps the current time into some fields and leaves others alone.
 * FillAssetDirectories works apart from these and writes the path buffers of the ZidOda namespace.
 */
#include "globals/Globals.h"

#include <cstdio>
#include <cstring>

#include "engine/StartValues.h"
#include "zidoda/MobTime.h"

int32_t g_nCoins = 0;
int32_t g_nCrystals = 0;
int32_t g_nLevelSplats[kNumStoryLevels] = {};
int32_t g_nLevelReached = 0;
uint32_t g_nBestSurvivalTime = 0;
int32_t g_nHintsShown = 0;
bool g_bAchievementUnlocked[kNumAchievements] = {};
uint32_t g_dwBonusCreditTime = 0;

int32_t g_nVolumeSfx = 80;
int32_t g_nVolumeMusic = 30;
bool g_bMute = false;
bool g_bAllowNotifications = true;

int32_t g_nDataBuildNum = 0;
int32_t g_nLastNewsNum = 0;
char g_szSupportGUID[kSupportGUIDSize] = "";
uint32_t g_dwRatePopupTime = 0;
uint32_t g_dwSharePopupTime = 0;
uint32_t g_dwCheckForUpdateTime = 0;

uint32_t g_dwShowInterstitialAdTimer = 0;
uint32_t g_dwShowMenuInterstitialAdTimer = 0;
int32_t g_nInterstitialInterval = 300;
int32_t g_nMenuInterstitialInterval = 28800;
int32_t g_nDayInterstitialShown = 0;
int32_t g_nNumInterstitialShownToday = 0;
int32_t g_nMaxInterstitialShownToday = 5;
uint32_t g_dwNewUserDayCount = 4;
int32_t g_nInterstitialSpinCount = 50;
bool g_bInterstitialAdDone = true;
bool g_bIncentivizedAdDone = true;
bool g_bInterstitialAdError = false;
bool g_bIncentivizedAdError = false;
bool g_bIncentivizedAdCancelled = false;
bool g_bDisableAds = false;
// Entries 1 and 4 are on, and the priority list below names the same two numbers in the order they
// are tried. The count of 2 keeps a reader away from the -1 slots, so all three have to change
// together.
bool g_bInterstitialAdProviders[kNumInterstitialAdProviders] = {false, true, false, false, true, false, false};
int32_t g_nInterstitialAdPriorities[kNumInterstitialAdProviders] = {1, 4, -1, -1, -1, -1, -1};
int32_t g_nInterstitialAdPriorityCount = 2;
bool g_bIncentivizedAdProviders[kNumIncentivizedAdProviders] = {};
int32_t g_nIncentivizedAdPriorities[kNumIncentivizedAdProviders] = {-1, -1, -1, -1};
int32_t g_nIncentivizedAdPriorityCount = 0;
int32_t g_nIncentivizedAdRewardAmount = 0;
int32_t g_nIncentivizedAdRewardTotal = 0;
bool g_bBannerAdProviders[kNumBannerAdProviders] = {};
int32_t g_nOurGameAd = 3;
bool g_bShowCreditsButton = false;

uint32_t g_nLastZibbleSoundTime = 0;
eGameMode g_eGameMode = eGameModeStory;
int32_t g_nGameLevel[kNumGameModes] = {};
int32_t g_nChapter = 0;
uint32_t g_nHelpPage = 0;
int32_t g_nHealthLeft = 0;
int32_t g_nTotalZibbles = 0;
int32_t g_nDeadZibbles = 0;
int32_t g_nTotalDeadZibbles = 0;
bool g_bGameOver = true;
bool g_bGameWon = false;
bool g_bMothershipActive = false;
uint32_t g_nMothershipStage = 0;
float g_fScreenShakeTime = 0.0f;

int32_t g_nCurrentBackgroundMusic = -1;
bool g_bExternalAudioPlaying = false;
char* g_szSoundFileNames[kNumSounds] = {};

bool g_bSafeToSaveData = false;
int32_t g_nOSMajor = 0;
int32_t g_nOSMinor = 0;
int32_t g_nOSRevision = 0;
char g_szVersion[kVersionTextSize] = "1.0.5";
char g_szBuildVersion[kVersionTextSize] = "???";
char g_szGameName[kVersionTextSize] = "Pogwump";

CMobAnalytics* g_pAnalytics = nullptr;
CAppceleratorWrapper* g_pAppcelerator = nullptr;

// Every plain global above at its start value again after ResetProcessState
// (ProcessState.h); a new global joins this list. The sound file names and the
// two service objects are put back by their owners (FreeSoundTable, UnloadGlobals).
const engine::StartValues kStartValues(
    g_nCoins, g_nCrystals, g_nLevelSplats, g_nLevelReached, g_nBestSurvivalTime, g_nHintsShown,
    g_bAchievementUnlocked, g_dwBonusCreditTime, g_nVolumeSfx, g_nVolumeMusic, g_bMute,
    g_bAllowNotifications, g_nDataBuildNum, g_nLastNewsNum, g_szSupportGUID, g_dwRatePopupTime,
    g_dwSharePopupTime, g_dwCheckForUpdateTime, g_dwShowInterstitialAdTimer,
    g_dwShowMenuInterstitialAdTimer, g_nInterstitialInterval, g_nMenuInterstitialInterval,
    g_nDayInterstitialShown, g_nNumInterstitialShownToday, g_nMaxInterstitialShownToday,
    g_dwNewUserDayCount, g_nInterstitialSpinCount, g_bInterstitialAdDone, g_bIncentivizedAdDone,
    g_bInterstitialAdError, g_bIncentivizedAdError, g_bIncentivizedAdCancelled, g_bDisableAds,
    g_bInterstitialAdProviders, g_nInterstitialAdPriorities, g_nInterstitialAdPriorityCount,
    g_bIncentivizedAdProviders, g_nIncentivizedAdPriorities, g_nIncentivizedAdPriorityCount,
    g_nIncentivizedAdRewardAmount, g_nIncentivizedAdRewardTotal, g_bBannerAdProviders,
    g_nOurGameAd, g_bShowCreditsButton, g_nLastZibbleSoundTime, g_eGameMode, g_nGameLevel,
    g_nChapter, g_nHelpPage, g_nHealthLeft, g_nTotalZibbles, g_nDeadZibbles, g_nTotalDeadZibbles,
    g_bGameOver, g_bGameWon, g_bMothershipActive, g_nMothershipStage, g_fScreenShakeTime,
    g_nCurrentBackgroundMusic, g_bExternalAudioPlaying, g_bSafeToSaveData, g_nOSMajor, g_nOSMinor,
    g_nOSRevision, g_szVersion, g_szBuildVersion, g_szGameName);

// Works on part of the globals only: the notification setting, the support GUID, the menu ad
// timer, the ad intervals and the provider lists keep whatever they hold.
void ResetGlobalData() {
  // Read once, so every time stamped below gets the same value.
  const uint32_t now = GetTimeInSeconds();

  g_nCoins = 0;
  g_nCrystals = 0;
  // The array's full type is known here, so sizeof covers all 50 levels of 4 bytes, 200 bytes in
  // total.
  std::memset(g_nLevelSplats, 0, sizeof(g_nLevelSplats));
  g_nLevelReached = 0;
  g_nBestSurvivalTime = 0;
  g_nHintsShown = 0;
  std::memset(g_bAchievementUnlocked, 0, sizeof(g_bAchievementUnlocked));
  // Differs from the start value of 0: after a reset the bonus time counts from now.
  g_dwBonusCreditTime = now;

  // These repeat the numbers at the definitions, so a new default has to be entered in both
  // places. The same holds for the two ad limits further down.
  g_nVolumeSfx = 80;
  g_nVolumeMusic = 30;
  g_bMute = false;

  g_nDataBuildNum = 0;
  g_nLastNewsNum = 0;
  // Zero stands for not set yet. A time of 5000 from before survives the reset, so the popup's
  // waiting period does not start over.
  if (g_dwRatePopupTime == 0) g_dwRatePopupTime = now;
  if (g_dwSharePopupTime == 0) g_dwSharePopupTime = now;
  g_dwCheckForUpdateTime = 0;

  g_dwShowInterstitialAdTimer = 0;
  g_nDayInterstitialShown = 0;
  g_nNumInterstitialShownToday = 0;
  g_nMaxInterstitialShownToday = 5;
  g_dwNewUserDayCount = 4;

  g_nLastZibbleSoundTime = 0;
}

void FillAssetDirectories() {
  using namespace ZidOda;
  // Since out is a bare pointer, sizeof would give the pointer's size; the loop relies on every
  // buffer being kMobAssetDirSize long.
  struct Dir {
    char* out;
    const char* format;  // base first, then the resolution directory where it stands
  };
  // In this order: the resolution directory is set before the dirs that use it.
  const Dir dirs[] = {
      {g_szAppFontDir, "%s/fonts"},          {g_szAppSoundDir, "%s/sounds"},
      {g_szAppVideoCommonDir, "%s/videos"},  {g_szAppImageCommonDir, "%s/images/co"},
      {g_szAppImageResDir, "%s/images/%s"},  {g_szAppVideoResDir, "%s/videos/%s"},
      {g_szAppSheetCommonDir, "%s/sheets/co"}, {g_szAppSheetResDir, "%s/sheets/%s"},
  };
  // Both parts have to be written before the loop, which reads them for each path.
  std::snprintf(g_szAssetBaseDir, sizeof(g_szAssetBaseDir), "%s", "assets");
  std::snprintf(g_szResDir, sizeof(g_szResDir), "%s", "hi");
  // Both strings are passed every time, and a format with a single %s ignores the second, as
  // printf permits. So "%s/videos" gives "assets/videos" and "%s/videos/%s" gives
  // "assets/videos/hi". A path too long for its buffer is cut, not written past the end.
  for (const Dir& dir : dirs) std::snprintf(dir.out, kMobAssetDirSize, dir.format, g_szAssetBaseDir, g_szResDir);
}
