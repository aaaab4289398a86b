// The interstitial between two story levels, played headless with a stand-in ad
// network that has an ad ready: the won level's summary, then the waiting screen
// while the ad runs, then the next level once the network reports; and the okay
// button offered after 10 s for an ad that never reports back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameSession.h"
#include "globals/Globals.h"
#include "support/FakeAdPlatform.h"
#include "zidoda/CMobAds.h"

using gametest::GameSession;

namespace {

constexpr int kLevel = 5;
constexpr float kSummarySeconds = 15.0f;

// Plays level index kLevel to its summary; the session presses "next" there, which
// leads into the interstitial (due with the start values).
void playToTheInterstitial(GameSession& s, adstest::FakeServices& services) {
  services.Reinstall();
  CMobAds::Init(14);
  s.play();
  ASSERT_TRUE(s.runUntilState(CSceneGame::kStateLevelSummaryEnter, 200.0f));
  s.stopPlaying();
  s.clearHandled();
  ASSERT_TRUE(s.runUntilState(CSceneGame::kStateShowInterstitial, kSummarySeconds));
}

class InterstitialFlow : public ::testing::Test {
 protected:
  void SetUp() override { networks_.readyInterstitials = kMobAdProvider_AppLovin; }
  adstest::FakeAdNetworks networks_;
  adstest::FakeServices services_;
};

}  // namespace

TEST_F(InterstitialFlow, AWonLevelsSummaryIsFollowedByTheAdScreenUntilTheNetworkReports) {
  GameSession s(eGameModeStory, kLevel);
  playToTheInterstitial(s, services_);
  // Summary first, then the ad's states.
  const std::vector<int> expected = {CSceneGame::kStateLevelSummaryEnter, CSceneGame::kStateLevelSummary,
                                     CSceneGame::kStateShowInterstitialEnter};
  EXPECT_EQ(s.handledStates(), expected);
  EXPECT_TRUE(s.game()->GetInterstitial().IsShown());
  EXPECT_FALSE(g_bInterstitialAdDone);
  EXPECT_NE(std::find(networks_.calls.begin(), networks_.calls.end(), "InterstitialShow 2"), networks_.calls.end());
  EXPECT_EQ(g_nNumInterstitialShownToday, 1);

  s.harness().advance(3.0f, gametest::kFrame);
  EXPECT_EQ(s.state(), CSceneGame::kStateShowInterstitial);
  // The network reports from its own thread; the next frames deliver and leave.
  CMobAds::PostAdEvent(kMobAdEventInterstitialDone);
  s.step();
  s.step();
  EXPECT_TRUE(g_bInterstitialAdDone);
  EXPECT_FALSE(s.game()->GetInterstitial().IsShown());
  EXPECT_NE(s.state(), CSceneGame::kStateShowInterstitial);
  EXPECT_EQ(g_nGameLevel[eGameModeStory], kLevel + 1);
  EXPECT_NE(std::find(services_.events.begin(), services_.events.end(), "InterstitialAd_AppLovin_Shown"),
            services_.events.end());
}

TEST_F(InterstitialFlow, TheOkayButtonAfterTenSecondsLeavesTheAdToItsNetwork) {
  GameSession s(eGameModeStory, kLevel);
  playToTheInterstitial(s, services_);
  const CGameInterstitial& ad = s.game()->GetInterstitial();
  s.harness().advance(9.8f, gametest::kFrame);
  EXPECT_FALSE(ad.IsOkayOffered());
  s.harness().advance(0.3f, gametest::kFrame);
  ASSERT_TRUE(ad.IsOkayOffered());

  s.tapDesign(384, 512);
  s.step();
  EXPECT_FALSE(ad.IsShown());
  EXPECT_NE(s.state(), CSceneGame::kStateShowInterstitial);
  EXPECT_EQ(g_nGameLevel[eGameModeStory], kLevel + 1);
  // The attempt is still the network's: not stopped, not done.
  EXPECT_FALSE(g_bInterstitialAdDone);
  EXPECT_NE(CMobAds::msInterstitialDoneCallback, nullptr);
}

TEST_F(InterstitialFlow, NoAdDueGoesStraightOnWithoutTheScreen) {
  GameSession s(eGameModeStory, kLevel);
  g_dwNewUserDayCount = 2;  // a new player's first days
  services_.Reinstall();
  CMobAds::Init(14);
  s.play();
  ASSERT_TRUE(s.runUntilState(CSceneGame::kStateLevelSummaryEnter, 200.0f));
  s.stopPlaying();
  s.clearHandled();
  ASSERT_TRUE(s.runUntilState(CSceneGame::kStateLoadLevel, kSummarySeconds));
  const std::vector<int> handled = s.handledStates();
  EXPECT_EQ(std::count(handled.begin(), handled.end(), CSceneGame::kStateShowInterstitial), 0);
  EXPECT_EQ(std::find(networks_.calls.begin(), networks_.calls.end(), "InterstitialShow 2"), networks_.calls.end());
}
