// The interstitial schedule: when an ad is due (both forms), how an attempt is
// counted per UTC day, and how an attempt ends when no network can show one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/FakeAdPlatform.h"
#include "ads/GameAds.h"
#include "globals/Globals.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "support/TempDir.h"
#include "zidoda/CMobAds.h"
#include "zidoda/CMobAnalytics.h"
#include "zidoda/MobTime.h"

using namespace adstest;

namespace {

// Checks the ad schedule by writing the game's global timers, counters and flags directly, calling
// the schedule's functions, and reading the globals back. The fixture supplies a temporary save
// folder and fakes for the networks and the device services. A due check reads the state, and an
// attempt then moves the timers and the day's count, so the order of calls inside a test matters.
// Globals outlive a table row, which is why the table tests put them back before applying the next
// one.
uint32_t now() { return GetTimeInSeconds(); }

std::vector<std::string> s_engineLog;
// The sink is a plain function without a context argument, so the lines go to a file-level list.
// It has to be cleared before a test that compares it.
void recordEngineLog(const char* line) { s_engineLog.emplace_back(line); }
// Integer division drops the time of day, so two attempts on the same UTC day get the same number.
int32_t today() { return static_cast<int32_t>(now() / kSecondsPerDay); }

class InterstitialRule : public ::testing::Test {
 protected:
  void SetUp() override {
    // An attempt saves the game, so the writable path must point at the temporary folder before a
    // test starts one.
    engine::FileUtils::instance().setWritablePath(dir_.path());
    CMobAds::Init(14);
  }
  // Declared first and therefore destroyed last: the folder still exists while the fakes below are
  // torn down.
  testsupport::TempDir dir_;
  FakeAdNetworks networks_;
  FakeServices services_;
};

}  // namespace

TEST_F(InterstitialRule, WhenEachFormIsDue) {
  const struct {
    const char* name;
    // Runs inside the loop, after the reset, so now() and today() are read just before the check
    // and not when the table is built.
    std::function<void()> set;
    bool game, menu;  // IsTimeForInterstitialAd(false), (true)
  } cases[] = {
      {"start values: both timers at 0", [] {}, true, true},
      {"game form 299 s ago", [] { g_dwShowInterstitialAdTimer = now() - 299; }, false, true},
      {"game form 301 s ago", [] { g_dwShowInterstitialAdTimer = now() - 301; }, true, true},
      {"menu form 28790 s ago", [] { g_dwShowMenuInterstitialAdTimer = now() - 28790; }, true, false},
      {"menu form 28810 s ago", [] { g_dwShowMenuInterstitialAdTimer = now() - 28810; }, true, true},
      {"a timer in the future (clock set back) counts as elapsed",
       [] { g_dwShowInterstitialAdTimer = now() + 100; }, true, true},
      {"today's maximum reached",
       [] {
         g_nDayInterstitialShown = today();
         g_nNumInterstitialShownToday = 5;
       },
       false, false},
      {"the maximum reached yesterday",
       [] {
         // The same count of 5 that refuses above is ignored here, because it belongs to another
         // day number.
         g_nDayInterstitialShown = today() - 1;
         g_nNumInterstitialShownToday = 5;
       },
       true, true},
      {"a lower maximum from the status file",
       [] {
         g_nDayInterstitialShown = today();
         g_nNumInterstitialShownToday = 3;
         g_nMaxInterstitialShownToday = 3;
       },
       false, false},
      {"new player, day 3", [] { g_dwNewUserDayCount = 3; }, false, false},
      {"day 4", [] { g_dwNewUserDayCount = 4; }, true, true},
      {"ads disabled", [] { g_bDisableAds = true; }, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to a state in which both forms are due. Without this, the row with count 3 and maximum
    // 3 would still refuse in the "day 4" row, which expects true.
    g_dwShowInterstitialAdTimer = g_dwShowMenuInterstitialAdTimer = 0;
    g_nDayInterstitialShown = g_nNumInterstitialShownToday = 0;
    g_nMaxInterstitialShownToday = 5;
    g_dwNewUserDayCount = 4;
    g_bDisableAds = false;
    c.set();
    EXPECT_EQ(IsTimeForInterstitialAd(false), c.game);
    EXPECT_EQ(IsTimeForInterstitialAd(true), c.menu);
  }
}

TEST_F(InterstitialRule, TheSixthAttemptOfADayIsRefusedAndTheNextDayStartsAgain) {
  networks_.readyInterstitials = kMobAdProvider_AppLovin;
  for (int attempt = 1; attempt <= 5; ++attempt) {
    SCOPED_TRACE(attempt);
    g_dwShowInterstitialAdTimer = 0;  // the interval has passed
    ASSERT_TRUE(IsTimeForInterstitialAd(false));
    InterstitialAdStart();
    // The count rises when the attempt starts, before the network has reported anything.
    EXPECT_EQ(g_nNumInterstitialShownToday, attempt);
    EXPECT_EQ(g_nDayInterstitialShown, today());
    // Plays the network's report that the ad was closed; the stop after it is the scene's part of
    // the sequence.
    CMobAds::CallInterstitialDoneCallback();
    InterstitialAdStop();
  }
  // With the game timer at 0 again, the interval no longer holds the game form back, so its
  // refusal comes from the count of 5.
  g_dwShowInterstitialAdTimer = 0;
  EXPECT_FALSE(IsTimeForInterstitialAd(false));
  EXPECT_FALSE(IsTimeForInterstitialAd(true));

  // The same count on the day before: a new day number starts from 0 again.
  g_nDayInterstitialShown = today() - 1;
  // The stored count is still 5 here. The start below replaces the day number and counts from 0,
  // giving 1 and not 6.
  EXPECT_TRUE(IsTimeForInterstitialAd(false));
  InterstitialAdStart();
  EXPECT_EQ(g_nDayInterstitialShown, today());
  EXPECT_EQ(g_nNumInterstitialShownToday, 1);
}

TEST_F(InterstitialRule, HowAnAttemptEndsWithoutAnAdOnScreen) {
  const struct {
    const char* name;
    std::function<void(FakeServices&)> set;
    bool counted;        // the day's count went up, both timers are now
    // Differs from counted when the attempt is turned away with a network reachable: the intervals
    // start again but the day's count stays at 0.
    bool timersNow;      // both timers = now (also when not counted)
  } cases[] = {
      {"neither network ready", [](FakeServices&) {}, true, true},
      {"no network reachable", [](FakeServices& s) { s.reachable = 0; }, false, false},
      {"no network enabled",
       [](FakeServices&) {
         for (bool& enabled : g_bInterstitialAdProviders) enabled = false;
       },
       false, true},
      {"new player", [](FakeServices&) { g_dwNewUserDayCount = 2; }, false, true},
      {"only an unwired network in the list",
       [](FakeServices&) {
         // Flurry is enabled and is the sole entry, so the attempt counts although no ad can come
         // from it.
         g_bInterstitialAdProviders[kInterstitialAdFlurry] = true;
         g_nInterstitialAdPriorities[0] = kInterstitialAdFlurry;
         g_nInterstitialAdPriorityCount = 1;
       },
       true, true},
  };
  s_engineLog.clear();
  engine::Log::setSink(recordEngineLog);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier rows switch providers off or shorten the priority list, so the tables are set up
    // again for the next row.
    SetAdProviderTables();
    g_dwNewUserDayCount = 4;
    g_nNumInterstitialShownToday = 0;
    // 7 is neither 0 nor a current time, so an untouched timer can be told from one that was reset
    // or set to now.
    g_dwShowInterstitialAdTimer = g_dwShowMenuInterstitialAdTimer = 7;
    services_.reachable = 1;
    c.set(services_);
    InterstitialAdStart();
    // Nothing is on screen to report back later, so the attempt must already be done when the
    // start returns.
    EXPECT_TRUE(g_bInterstitialAdDone);
    EXPECT_EQ(g_nNumInterstitialShownToday, c.counted ? 1 : 0);
    // The tolerance of 2 covers the clock ticking over between the start and this check.
    EXPECT_NEAR(static_cast<double>(g_dwShowInterstitialAdTimer), c.timersNow ? now() : 7.0, 2.0);
    EXPECT_EQ(g_dwShowMenuInterstitialAdTimer, g_dwShowInterstitialAdTimer);
    EXPECT_STREQ(GetInterstitialAdProvider(), "");
  }
  engine::Log::setSink(nullptr);
  // Only the case without any network said so in the engine log.
  EXPECT_EQ(s_engineLog, std::vector<std::string>{"Error - No Interstitial Ad Provider set."});
  // The attempt saved the game first (whenever ads were allowed).
  EXPECT_TRUE(engine::FileUtils::instance().exists(dir_.file("pogwump.dat")));
}

TEST_F(InterstitialRule, TheWalkFollowsThePriorityListAndSkipsDisabledAndEmptySlots) {
  // Both networks are ready, so AppLovin can be passed over just because of its flag.
  networks_.readyInterstitials = kMobAdProvider_AppLovin | kMobAdProvider_Millennial;
  g_nInterstitialAdPriorities[0] = -1;
  g_nInterstitialAdPriorities[1] = kInterstitialAdAppLovin;
  g_nInterstitialAdPriorities[2] = kInterstitialAdMillennial;
  g_nInterstitialAdPriorityCount = 3;
  g_bInterstitialAdProviders[kInterstitialAdAppLovin] = false;
  // Drops what the set-up recorded, so the exact comparison below covers the attempt alone.
  networks_.calls.clear();
  InterstitialAdStart();
  EXPECT_FALSE(g_bInterstitialAdDone);
  EXPECT_STREQ(GetInterstitialAdProvider(), "MillennialAds");
  // No AppLovin call appears: a disabled network is not even asked whether it is ready. Millennial
  // gets its ID before the question, and its callbacks are registered before the ad is shown.
  const std::vector<std::string> expected = {"SetApID 204817 8", "InterstitialIsReady 8", "Register 8",
                                             "InterstitialShow 8"};
  EXPECT_EQ(networks_.calls, expected);
  // The scene's stop ends the attempt and forgets the callbacks.
  InterstitialAdStop();
  EXPECT_TRUE(g_bInterstitialAdDone);
  EXPECT_EQ(CMobAds::msInterstitialDoneCallback, nullptr);
  EXPECT_EQ(CMobAds::msInterstitialErrorCallback, nullptr);
}
