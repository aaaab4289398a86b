// CMobAds and the game's interstitial flow against a real JVM, with Java stand-ins
// for the two wired networks: the natives are registered once per network with
// their exact names and signatures, reports from Java (also from a second Java
// thread) reach the game's callbacks on the main thread, and missing classes or
// methods turn every call into a no-op.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AdNetworkJava.h"
#include "ads/GameAds.h"
#include "globals/Globals.h"
#include "HelperRecorder.h"
#include "engine/FileUtils.h"
#include "support/TempDir.h"
#include "zidoda/CMobAdNetworks.h"
#include "zidoda/CMobAds.h"
#include "zidoda/CMobAnalytics.h"
#include "zidoda/MobTime.h"

using namespace adstest;

namespace {

constexpr int kAppLovin = kMobAdProvider_AppLovin;
constexpr int kMillennial = kMobAdProvider_Millennial;

std::vector<std::string> eventsLogged() {
  std::vector<std::string> events;
  for (const std::string& call : javatest::takeCalls())
    if (call.rfind("LogEvent|", 0) == 0) events.push_back(call);
  return events;
}

int s_nOfferWallCredit = 0;
int s_nOfferWallError = 0;
bool s_bOfferWallClosed = false;

// The module as the loading scene leaves it: the bridge installed, AppLovin and
// Millennial on, analytics on, a network, and a place for the save file.
class AdBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::instance().setWritablePath(dir_.path());
    s_nOfferWallCredit = s_nOfferWallError = 0;
    s_bOfferWallClosed = false;
    CMobAdNetworks::Install(&networks_);
    analytics_.init("PGWTESTKEY0123456789");
    g_pAnalytics = &analytics_;
  }
  void TearDown() override {
    CMobAdNetworks::Install(nullptr);
    g_pAnalytics = nullptr;
  }
  bool start(bool (*startVm)()) {
    if (!startVm()) return false;
    javatest::reset();
    javatest::setAnswer("CheckReachability", "1");
    CMobAds::Init(14);
    return true;
  }

  testsupport::TempDir dir_;
  RecordingAdNetworks networks_;
  CMobAnalytics analytics_;
};

}  // namespace

TEST_F(AdBridge, EachNetworkIsRegisteredOncePerChangeWithTheNativesItsClassDeclares) {
  if (!start(startWithNetworks)) return;
  EXPECT_EQ(CMobAds::s_nInitFlags, kAppLovin | kMillennial);  // Flurry asked for, not wired

  CMobAds::AppLovinInterstitialCache();
  CMobAds::AppLovinInterstitialCache();
  CMobAds::AppLovinInterstitialIsReady();
  CMobAds::MillennialInterstitialCache();
  CMobAds::MillennialInterstitialIsReady();  // the is-ready form registers nothing
  CMobAds::RegisterNativeCallbacks(kMillennial);
  // RegisterNatives fails for a missing or mistyped native: true means every name
  // and signature matched the class's declarations.
  using Registrations = std::vector<std::pair<int, bool>>;
  EXPECT_EQ(networks_.registrations, (Registrations{{kAppLovin, true}, {kMillennial, true}}));
  EXPECT_EQ(takeNetworkCalls(), (std::vector<std::string>{"MobAppLovinAds.InterstitialCache",
                                                           "MobAppLovinAds.InterstitialCache",
                                                           "MobAppLovinAds.InterstitialIsReady",
                                                           "MobMillennialAds.InterstitialCache",
                                                           "MobMillennialAds.InterstitialIsReady"}));
  // Millennial's cache asked the VM to collect first.
  bool bCollected = false;
  for (const std::string& call : javatest::takeCalls()) bCollected |= call == "CallGC";
  EXPECT_TRUE(bCollected);

  // Supersonic takes all eight natives, the offer wall's with their int.
  networks_.registrations.clear();
  CMobAds::RegisterNativeCallbacks(kMobAdProvider_Supersonic);
  EXPECT_EQ(networks_.registrations, (Registrations{{kMobAdProvider_Supersonic, true}}));
  CMobAds::SetOfferWallCreditCallback([](int n) { s_nOfferWallCredit = n; });
  CMobAds::SetOfferWallErrorCallback([](int n) { s_nOfferWallError = n; });
  CMobAds::SetOfferWallClosedCallback([] { s_bOfferWallClosed = true; });
  ASSERT_TRUE(callJava("MobSupersonicAds", "reportOfferWall", "(II)V", 25));
  EXPECT_EQ(s_nOfferWallCredit, 0);  // posted, not yet delivered
  CMobAds::DeliverAdEvents();
  EXPECT_EQ(s_nOfferWallCredit, 25);
  EXPECT_TRUE(s_bOfferWallClosed);

  // Values outside the network table register nothing.
  networks_.registrations.clear();
  CMobAds::RegisterNativeCallbacks(0x010);
  CMobAds::RegisterNativeCallbacks(kAppLovin | kMillennial);
  EXPECT_TRUE(networks_.registrations.empty());
}

TEST_F(AdBridge, ThePriorityWalkShowsTheFirstReadyNetworkAndItsReportFromAJavaThreadEndsTheAd) {
  if (!start(startWithNetworks)) return;
  setReady("MobMillennialAds.Interstitial", true);
  takeNetworkCalls();

  InterstitialAdStart();
  EXPECT_EQ(takeNetworkCalls(), (std::vector<std::string>{"MobAppLovinAds.InterstitialIsReady",
                                                           "MobMillennialAds.SetApID|204817",
                                                           "MobMillennialAds.InterstitialIsReady",
                                                           "MobMillennialAds.InterstitialShow"}));
  EXPECT_FALSE(g_bInterstitialAdDone);
  EXPECT_STREQ(GetInterstitialAdProvider(), "MillennialAds");
  EXPECT_EQ(g_nNumInterstitialShownToday, 1);

  eventsLogged();
  ASSERT_TRUE(callJava("MobMillennialAds", "reportDoneFromOtherThread"));
  EXPECT_FALSE(g_bInterstitialAdDone);  // the Java thread only posted it
  CMobAds::DeliverAdEvents();
  EXPECT_TRUE(g_bInterstitialAdDone);
  EXPECT_FALSE(g_bInterstitialAdError);
  EXPECT_EQ(eventsLogged(), (std::vector<std::string>{"LogEvent|InterstitialAd_MillennialAds_Shown"}));
  EXPECT_STREQ(GetInterstitialAdProvider(), "");
  // The callbacks were cleared: a late second report changes nothing.
  g_bInterstitialAdDone = false;
  ASSERT_TRUE(callJava("MobMillennialAds", "reportDoneFromOtherThread"));
  CMobAds::DeliverAdEvents();
  EXPECT_FALSE(g_bInterstitialAdDone);

  // With AppLovin ready it comes first and Millennial is not asked.
  g_dwShowInterstitialAdTimer = 0;
  setReady("MobAppLovinAds.Interstitial", true);
  InterstitialAdStart();
  EXPECT_EQ(takeNetworkCalls(),
            (std::vector<std::string>{"MobAppLovinAds.InterstitialIsReady", "MobAppLovinAds.InterstitialShow"}));
  ASSERT_TRUE(callJava("MobAppLovinAds", "reportDone"));
  CMobAds::DeliverAdEvents();
  EXPECT_EQ(eventsLogged(), (std::vector<std::string>{"LogEvent|InterstitialAd_AppLovin_Shown"}));
}

TEST_F(AdBridge, AnErrorReportGivesBackTheIntervalsAndTheDaysCount) {
  if (!start(startWithNetworks)) return;
  setReady("MobAppLovinAds.Interstitial", true);
  InterstitialAdStart();
  ASSERT_FALSE(g_bInterstitialAdDone);
  ASSERT_EQ(g_nNumInterstitialShownToday, 1);
  EXPECT_FALSE(IsTimeForInterstitialAd(false));
  eventsLogged();

  ASSERT_TRUE(callJava("MobAppLovinAds", "reportError"));
  CMobAds::DeliverAdEvents();
  const uint32_t now = GetTimeInSeconds();
  EXPECT_TRUE(g_bInterstitialAdDone);
  EXPECT_TRUE(g_bInterstitialAdError);
  EXPECT_EQ(g_nNumInterstitialShownToday, 0);
  EXPECT_NEAR(static_cast<double>(g_dwShowInterstitialAdTimer), now - 300.0, 2.0);
  EXPECT_NEAR(static_cast<double>(g_dwShowMenuInterstitialAdTimer), now - 28800.0, 2.0);
  EXPECT_EQ(eventsLogged(), (std::vector<std::string>{"LogEvent|InterstitialAd_AppLovin_Error"}));
  EXPECT_TRUE(IsTimeForInterstitialAd(false));
  EXPECT_TRUE(IsTimeForInterstitialAd(true));
}

namespace {

// Every operation of both networks answers "nothing" and leaves Java clean; an
// attempt still counts and ends at once.
void expectEveryCallANoOp(const RecordingAdNetworks& networks) {
  CMobAds::AppLovinInterstitialCache();
  CMobAds::AppLovinInterstitialShow();
  CMobAds::AppLovinIncentivizedVideoCache();
  CMobAds::AppLovinIncentivizedVideoShow();
  CMobAds::SetMillennialApID("204817");
  CMobAds::MillennialInterstitialCache();
  CMobAds::MillennialInterstitialShow();
  EXPECT_FALSE(CMobAds::AppLovinInterstitialIsReady());
  EXPECT_FALSE(CMobAds::AppLovinIncentivizedVideoIsReady());
  EXPECT_FALSE(CMobAds::MillennialInterstitialIsReady());
  EXPECT_FALSE(CMobAds::MillennialIncentivizedVideoIsReady());
  EXPECT_FALSE(exceptionPending());
  for (const auto& registration : networks.registrations) EXPECT_FALSE(registration.second);

  InterstitialAdStart();
  EXPECT_TRUE(g_bInterstitialAdDone);
  EXPECT_EQ(g_nNumInterstitialShownToday, 1);
  EXPECT_FALSE(IsTimeForInterstitialAd(false));
  EXPECT_FALSE(exceptionPending());
}

}  // namespace

TEST_F(AdBridge, MissingNetworkClassesMakeEveryCallANoOp) {
  if (!start(startWithoutNetworks)) return;
  expectEveryCallANoOp(networks_);
  EXPECT_FALSE(networks_.registrations.empty());
}

TEST_F(AdBridge, AClassWithoutTheExpectedMethodsMakesEveryCallANoOp) {
  if (!start(startWithBareAppLovin)) return;
  expectEveryCallANoOp(networks_);
  ASSERT_FALSE(networks_.registrations.empty());
  EXPECT_EQ(networks_.registrations.front().first, kAppLovin);
}
