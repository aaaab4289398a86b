#pragma once
// The game's shared state: plain globals read and written by the scenes.
// Widths are fixed because the save file stores most of them as 4-byte values.
#include <cstdint>

#include "zidoda/MobAssetDirs.h"

class CMobAnalytics;
class CAppceleratorWrapper;

enum eGameMode : uint32_t {
  eGameModeStory = 0,       // five chapters of ten levels, indices 0-49
  eGameModeSurvival = 1,
  eGameModeLittleOnes = 2,
};

constexpr int kNumStoryLevels = 50;
constexpr int kNumAchievements = 9;
constexpr int kNumGameModes = 3;
constexpr int kNumSounds = 71;
constexpr int kSupportGUIDSize = 64;
constexpr int kVersionTextSize = 20;

// Player progress and currencies.
extern int32_t g_nCoins;
extern int32_t g_nCrystals;
extern int32_t g_nLevelSplats[kNumStoryLevels];
extern int32_t g_nLevelReached;
extern uint32_t g_nBestSurvivalTime;
extern int32_t g_nHintsShown;
extern bool g_bAchievementUnlocked[kNumAchievements];
extern uint32_t g_dwBonusCreditTime;

// Settings.
extern int32_t g_nVolumeSfx;
extern int32_t g_nVolumeMusic;
extern bool g_bMute;
extern bool g_bAllowNotifications;

// Downloaded data, news, support and popups timers.
extern int32_t g_nDataBuildNum;
extern int32_t g_nLastNewsNum;
extern char g_szSupportGUID[kSupportGUIDSize];
extern uint32_t g_dwRatePopupTime;
extern uint32_t g_dwSharePopupTime;
extern uint32_t g_dwCheckForUpdateTime;

// Interstitial ads.
extern uint32_t g_dwShowInterstitialAdTimer;
extern uint32_t g_dwShowMenuInterstitialAdTimer;
extern int32_t g_nInterstitialInterval;
extern int32_t g_nMenuInterstitialInterval;
extern int32_t g_nDayInterstitialShown;
extern int32_t g_nNumInterstitialShownToday;
extern int32_t g_nMaxInterstitialShownToday;
extern uint32_t g_dwNewUserDayCount;
extern int32_t g_nInterstitialSpinCount;
extern bool g_bInterstitialAdDone;
extern bool g_bIncentivizedAdDone;
extern bool g_bInterstitialAdError;
extern bool g_bIncentivizedAdError;
extern bool g_bIncentivizedAdCancelled;
extern bool g_bDisableAds;
// Ad networks by their interstitial numbers (GameAds.h): which are enabled and the
// order they are tried in (-1 = empty slot, the first ...PriorityCount are used).
// Start values: InitGlobals; the cloud service's status file may change them.
constexpr int kNumInterstitialAdProviders = 7;
constexpr int kNumIncentivizedAdProviders = 4;
constexpr int kNumBannerAdProviders = 3;
extern bool g_bInterstitialAdProviders[kNumInterstitialAdProviders];
extern int32_t g_nInterstitialAdPriorities[kNumInterstitialAdProviders];
extern int32_t g_nInterstitialAdPriorityCount;
// Rewarded video and banners: entry points only, no network serves them.
extern bool g_bIncentivizedAdProviders[kNumIncentivizedAdProviders];
extern int32_t g_nIncentivizedAdPriorities[kNumIncentivizedAdProviders];
extern int32_t g_nIncentivizedAdPriorityCount;
extern int32_t g_nIncentivizedAdRewardAmount;
extern int32_t g_nIncentivizedAdRewardTotal;
extern bool g_bBannerAdProviders[kNumBannerAdProviders];
extern int32_t g_nOurGameAd;
extern bool g_bShowCreditsButton;

// The running game.
extern uint32_t g_nLastZibbleSoundTime;
extern eGameMode g_eGameMode;
extern int32_t g_nGameLevel[kNumGameModes];   // index = g_eGameMode
extern int32_t g_nChapter;
extern uint32_t g_nHelpPage;
extern int32_t g_nHealthLeft;
extern int32_t g_nTotalZibbles;
extern int32_t g_nDeadZibbles;
extern int32_t g_nTotalDeadZibbles;
extern bool g_bGameOver;
extern bool g_bGameWon;
extern bool g_bMothershipActive;
extern uint32_t g_nMothershipStage;
extern float g_fScreenShakeTime;

// Audio.
extern int32_t g_nCurrentBackgroundMusic;
extern bool g_bExternalAudioPlaying;
extern char* g_szSoundFileNames[kNumSounds];   // heap paths, built at launch

// Start-up and platform.
extern bool g_bSafeToSaveData;   // set once the start-up load has finished
extern int32_t g_nOSMajor;
extern int32_t g_nOSMinor;
extern int32_t g_nOSRevision;
extern char g_szVersion[kVersionTextSize];
extern char g_szBuildVersion[kVersionTextSize];
extern char g_szGameName[kVersionTextSize];

// Process-wide services, alive from InitGlobals to UnloadGlobals.
extern CMobAnalytics* g_pAnalytics;
extern CAppceleratorWrapper* g_pAppcelerator;

// Sets the player's progress and preferences back to their defaults (new
// player, or both save copies unreadable). Popup times already set are kept.
void ResetGlobalData();

// Fills the asset directories from the base "assets" and the resolution "hi".
void FillAssetDirectories();
