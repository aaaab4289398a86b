#pragma once
// When the game shows an interstitial ad, and through which network. The game
// scene asks IsTimeForInterstitialAd(false) between levels, the menu
// IsTimeForInterstitialAd(true); both then call InterstitialAdStart and wait, with
// an overlay, until g_bInterstitialAdDone is true, then call InterstitialAdStop.
// The networks report back through the done and error callbacks (main thread).
#include <cstdint>

#include "engine/Types.h"

// Interstitial network numbers, the indices of g_bInterstitialAdProviders.
enum eInterstitialAdNetwork {
  kInterstitialAdAmazon = 0,
  kInterstitialAdAppLovin = 1,
  kInterstitialAdChartboost = 2,
  kInterstitialAdFlurry = 3,
  kInterstitialAdMillennial = 4,
  kInterstitialAdRevMob = 5,
  kInterstitialAdSupersonic = 6,
};

constexpr int kInterstitialAdProviderSize = 128;
constexpr uint32_t kSecondsPerDay = 86400;

// Part of InitGlobals: AppLovin then Millennial enabled, every other table empty.
void SetAdProviderTables();
// True when some entry of g_bInterstitialAdProviders is.
bool AnyInterstitialAdProvider();

// Whether an interstitial is due: ads allowed (not disabled, past the new-player
// days), the form's interval passed since its last attempt, and today's count
// under the daily maximum (a new UTC day starts the count again).
bool IsTimeForInterstitialAd(bool bMenu);
// Saves, counts the attempt and shows the first ready network's ad in priority
// order; g_bInterstitialAdDone stays false only while an ad is on screen.
void InterstitialAdStart();
void InterstitialAdStop();
void InterstitialAdDoneCallback();
// A failed ad gives the attempt back: both intervals and one of today's count.
void InterstitialAdErrorCallback();
// Name of the network whose ad is on screen ("" when none).
const char* GetInterstitialAdProvider();

// Banners and rewarded video: no network serves them on this platform.
void BannerAdStart(engine::Size size, engine::Rect region, float fRefreshRate);
void BannerAdStop();
void BannerAdSetVisible(bool bVisible);
void IncentivizedVideoAdStart();
void IncentivizedVideoAdStop();
void IncentivizedVideoAdCancelledCallback();
void IncentivizedVideoAdDoneCallback();
void IncentivizedVideoAdErrorCallback();

void SetFlurryAppCircleAdMobID(const char* szId);
void SetMillennialApId(const char* szId);
