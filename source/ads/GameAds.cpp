/*
 * Decides when an interstitial ad may run, books the attempt and hands it to the first ready
 * network. InterstitialAdStart sets the flags and both callbacks, then ShowFirstReadyNetwork walks
 * the priority table; the result comes back through the done or error callback, which unhooks
 * both, logs the outcome and raises g_bInterstitialAdDone for the waiting scene. The timers, the
 * day and the count are globals shared by the level and menu forms, so one attempt restarts both
 * clocks. Banner calls are empty here and rewarded video fails at once.
 */
#include "ads/GameAds.h"

#include <cstdio>
#include <cstring>

#include "globals/Globals.h"
#include "save/SavedGame.h"
#include "engine/Log.h"
#include "engine/StartValues.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobAds.h"
#include "zidoda/CMobAnalytics.h"
#include "zidoda/MobDebugLog.h"
#include "zidoda/MobReachability.h"
#include "zidoda/MobTime.h"

namespace {

// Interstitials are never shown to players of the first days.
constexpr uint32_t kNewUserDays = 3;

char s_szInterstitialAdProvider[kInterstitialAdProviderSize] = "";
const engine::StartValues kStartValues(s_szInterstitialAdProvider);

bool FlurryIsReady() { return CMobAds::FlurryInterstitialIsReady(POGWUMP_FLURRY_AD_SPACE); }
void FlurryShow() { CMobAds::FlurryInterstitialShow(POGWUMP_FLURRY_AD_SPACE); }

// Sets the id with every query, so that it is in place before the table shows this network's ad.
bool MillennialIsReady() {
  CMobAds::SetMillennialApID(POGWUMP_MILLENNIAL_AP_ID);
  return CMobAds::MillennialInterstitialIsReady();
}

// One row per interstitial network number: the name its events carry, and its ad.
struct sInterstitialAdNetwork {
  const char* szEventName;
  bool (*isReady)();
  void (*show)();
};

// Indexed by eInterstitialAdNetwork, so the rows must keep the enum's order: entry 1 has to be
// AppLovin and entry 4 Millennial.
const sInterstitialAdNetwork kInterstitialAdNetworks[kNumInterstitialAdProviders] = {
    {"Amazon", CMobAds::AmazonInterstitialIsReady, CMobAds::AmazonInterstitialShow},
    {"AppLovin", CMobAds::AppLovinInterstitialIsReady, CMobAds::AppLovinInterstitialShow},
    {"Chartboost", CMobAds::ChartboostInterstitialIsReady, CMobAds::ChartboostInterstitialShow},
    {"FlurryAds", FlurryIsReady, FlurryShow},
    {"MillennialAds", MillennialIsReady, CMobAds::MillennialInterstitialShow},
    {"RevMobAds", CMobAds::RevMobInterstitialIsReady, CMobAds::RevMobInterstitialShow},
    {"Supersonic", CMobAds::SupersonicInterstitialIsReady, CMobAds::SupersonicInterstitialShow},
};

// The comparison is strict: a day count of 3 still blocks ads, 4 is the first that lets them
// through.
bool AdsAllowed() { return !g_bDisableAds && g_dwNewUserDayCount > kNewUserDays; }

uint32_t DayNumber(uint32_t now) { return now / kSecondsPerDay; }

// The first ready network of the priority list shows its ad; false when none is ready.
bool ShowFirstReadyNetwork() {
  for (int j = 0; j < g_nInterstitialAdPriorityCount && j < kNumInterstitialAdProviders; ++j) {
    const int p = g_nInterstitialAdPriorities[j];
    // Unused slots hold -1, so the range test has to come before p indexes the tables.
    if (p < 0 || p >= kNumInterstitialAdProviders || !g_bInterstitialAdProviders[p]) continue;
    const sInterstitialAdNetwork& network = kInterstitialAdNetworks[p];
    if (!network.isReady()) continue;
    // The name is stored before the show, so a callback that arrives during the call already finds
    // it.
    std::snprintf(s_szInterstitialAdProvider, sizeof s_szInterstitialAdProvider, "%s", network.szEventName);
    network.show();
    return true;
  }
  return false;
}

void ClearInterstitialCallbacks() {
  CMobAds::SetInterstitialDoneCallback(nullptr);
  CMobAds::SetInterstitialErrorCallback(nullptr);
}

// Logs "InterstitialAd_<network>_<outcome>" for the ad on screen and forgets it.
void LogOutcome(const char* szFormat) {
  // A second report for the same ad finds the name empty and logs nothing.
  if (s_szInterstitialAdProvider[0] == '\0') return;
  if (g_pAnalytics) g_pAnalytics->logEvent(szFormat, s_szInterstitialAdProvider);
  s_szInterstitialAdProvider[0] = '\0';
}

}  // namespace

void SetAdProviderTables() {
  std::memset(g_bBannerAdProviders, 0, sizeof g_bBannerAdProviders);
  for (int i = 0; i < kNumInterstitialAdProviders; ++i) {
    g_bInterstitialAdProviders[i] = false;
    g_nInterstitialAdPriorities[i] = -1;
  }
  g_nIncentivizedAdPriorityCount = 0;
  for (int i = 0; i < kNumIncentivizedAdProviders; ++i) {
    g_bIncentivizedAdProviders[i] = false;
    g_nIncentivizedAdPriorities[i] = -1;
  }
  g_bInterstitialAdProviders[kInterstitialAdAppLovin] = true;
  g_nInterstitialAdPriorities[0] = kInterstitialAdAppLovin;
  g_bInterstitialAdProviders[kInterstitialAdMillennial] = true;
  g_nInterstitialAdPriorities[1] = kInterstitialAdMillennial;
  g_nInterstitialAdPriorityCount = 2;
}

bool AnyInterstitialAdProvider() {
  for (bool bEnabled : g_bInterstitialAdProviders)
    if (bEnabled) return true;
  return false;
}

bool IsTimeForInterstitialAd(bool bMenu) {
  const uint32_t now = GetTimeInSeconds();
  const uint32_t interval = static_cast<uint32_t>(bMenu ? g_nMenuInterstitialInterval : g_nInterstitialInterval);
  const uint32_t last = bMenu ? g_dwShowMenuInterstitialAdTimer : g_dwShowInterstitialAdTimer;
  if (!AdsAllowed()) return false;
  // Unsigned seconds since the last attempt; exactly one interval counts as passed, which
  // InterstitialAdErrorCallback relies on.
  if (now - last < interval) return false;
  // On a new day the old count is ignored here; InterstitialAdStart is what sets it back to 0.
  if (DayNumber(now) != static_cast<uint32_t>(g_nDayInterstitialShown)) return true;
  return g_nNumInterstitialShownToday < g_nMaxInterstitialShownToday;
}

void InterstitialAdStart() {
  const uint32_t now = GetTimeInSeconds();
  const bool bAny = AnyInterstitialAdProvider();
  // Both clocks restart although nothing is shown, so the next request waits a full interval.
  if (!bAny || !AdsAllowed()) {
    g_dwShowInterstitialAdTimer = now;
    g_dwShowMenuInterstitialAdTimer = now;
    g_bInterstitialAdDone = true;
    // Straight to the engine's own log, whatever the framework log's mask.
    if (!bAny) engine::Log::write("Error - No Interstitial Ad Provider set.");
    return;
  }
  SaveSettings();
  BannerAdSetVisible(false);
  // Being offline ends the wait before the clocks and the count are touched, so this try costs
  // nothing.
  if (!CheckReachability()) {
    g_bInterstitialAdDone = true;
    return;
  }
  // Cleared before any network is called; done later, it could wipe out the result of a callback
  // that has already come.
  g_bInterstitialAdDone = false;
  g_bInterstitialAdError = false;
  const uint32_t day = DayNumber(now);
  if (day != static_cast<uint32_t>(g_nDayInterstitialShown)) {
    g_nDayInterstitialShown = static_cast<int32_t>(day);
    g_nNumInterstitialShownToday = 0;
  }
  ++g_nNumInterstitialShownToday;
  g_dwShowInterstitialAdTimer = now;
  g_dwShowMenuInterstitialAdTimer = now;
  CMobAds::SetInterstitialDoneCallback(InterstitialAdDoneCallback);
  CMobAds::SetInterstitialErrorCallback(InterstitialAdErrorCallback);
  // No callback follows when no network was ready, so the wait must end here.
  if (!ShowFirstReadyNetwork()) g_bInterstitialAdDone = true;
}

void InterstitialAdStop() {
  if (!AdsAllowed()) return;
  ClearInterstitialCallbacks();
  BannerAdSetVisible(true);
  g_bInterstitialAdDone = true;
}

void InterstitialAdDoneCallback() {
  ClearInterstitialCallbacks();
  LogOutcome("InterstitialAd_%s_Shown");
  g_bInterstitialAdError = false;
  g_bInterstitialAdDone = true;
}

void InterstitialAdErrorCallback() {
  ClearInterstitialCallbacks();
  LogOutcome("InterstitialAd_%s_Error");
  const uint32_t now = GetTimeInSeconds();
  // Moves both clocks back by their own interval so that a retry is due at once: at 1000 s with an
  // interval of 180 the timer becomes 820, and 1000 - 820 is not below 180.
  g_dwShowInterstitialAdTimer = now - static_cast<uint32_t>(g_nInterstitialInterval);
  g_dwShowMenuInterstitialAdTimer = now - static_cast<uint32_t>(g_nMenuInterstitialInterval);
  if (g_nNumInterstitialShownToday > 0) --g_nNumInterstitialShownToday;
  MobDebugLogInfo("InterstitialAdError\n");
  g_bInterstitialAdError = true;
  g_bInterstitialAdDone = true;
}

const char* GetInterstitialAdProvider() { return s_szInterstitialAdProvider; }

void BannerAdStart(engine::Size, engine::Rect, float) {}
void BannerAdStop() {}
void BannerAdSetVisible(bool) {}

// Only the error flag is raised; g_bIncentivizedAdDone stays false until IncentivizedVideoAdStop
// or the done callback, so a waiting caller has to check both.
void IncentivizedVideoAdStart() {
  g_nIncentivizedAdRewardAmount = 0;
  g_bIncentivizedAdCancelled = false;
  g_bIncentivizedAdDone = false;
  g_bIncentivizedAdError = true;  // no network serves video
}

void IncentivizedVideoAdStop() { g_bIncentivizedAdDone = true; }
void IncentivizedVideoAdCancelledCallback() { g_bIncentivizedAdCancelled = true; }
void IncentivizedVideoAdDoneCallback() { g_bIncentivizedAdDone = true; }
void IncentivizedVideoAdErrorCallback() { g_bIncentivizedAdError = true; }

void SetFlurryAppCircleAdMobID(const char* szId) { CMobAds::setAppSpotAdMobPublisherID(szId); }
void SetMillennialApId(const char* szId) { CMobAds::SetMillennialApID(szId); }
