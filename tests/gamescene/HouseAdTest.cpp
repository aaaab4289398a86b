// The desktop house network between two levels: one of the maker's other games
// full screen over the waiting screen, taking every touch until its close button
// is pressed, then the next level; an error report when its picture is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads/GameAdTable.h"
#include "ads/GameAds.h"
#include "GameSession.h"
#include "globals/Globals.h"
#include "ads/SelfPromoAd.h"
#include "engine/FileUtils.h"
#include "platform/desktop/DesktopHouseAdLayer.h"
#include "platform/desktop/DesktopHouseAds.h"
#include "support/ContentMirror.h"
#include "support/FakeAdPlatform.h"
#include "support/TempDir.h"
#include "zidoda/CMobAds.h"
#include "zidoda/CMobSprite.h"

using gametest::GameSession;

namespace {

constexpr int kLevel = 5;

class HouseAd : public ::testing::Test {
 protected:
  void SetUp() override { CMobAdNetworks::Install(&house_); }
  void TearDown() override { CMobAdNetworks::Install(nullptr); }

  void playToTheAd(GameSession& s) {
    services_.Reinstall();
    CMobAds::Init(14);
    s.play();
    ASSERT_TRUE(s.runUntilState(CSceneGame::kStateLevelSummaryEnter, 200.0f));
    s.stopPlaying();
    ASSERT_TRUE(s.runUntilState(CSceneGame::kStateShowInterstitial, 15.0f));
  }
  DesktopHouseAdLayer* layer(GameSession& s) {
    return dynamic_cast<DesktopHouseAdLayer*>(s.harness().findTag(DesktopHouseAdLayer::kTag));
  }

  DesktopHouseAds house_;
  adstest::FakeServices services_;
};

}  // namespace

TEST_F(HouseAd, AnotherGameFillsTheScreenUntilItsCloseButtonAndThenTheNextLevelStarts) {
  GameSession s(eGameModeStory, kLevel);
  playToTheAd(s);
  DesktopHouseAdLayer* ad = layer(s);
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(house_.NextGame(), 1);  // row 0 is on screen

  // Past the 10 s the waiting screen's okay button lies under the ad: not reachable.
  s.harness().advance(10.5f, gametest::kFrame);
  ASSERT_TRUE(s.game()->GetInterstitial().IsOkayOffered());
  s.tapDesign(384, 512);
  s.step();
  EXPECT_EQ(s.state(), CSceneGame::kStateShowInterstitial);
  EXPECT_EQ(layer(s), ad);

  s.tapDesign(700, 68);  // close
  s.step();
  s.step();
  EXPECT_EQ(layer(s), nullptr);
  EXPECT_TRUE(g_bInterstitialAdDone);
  EXPECT_FALSE(g_bInterstitialAdError);
  EXPECT_NE(s.state(), CSceneGame::kStateShowInterstitial);
  EXPECT_EQ(g_nGameLevel[eGameModeStory], kLevel + 1);
  EXPECT_NE(std::find(services_.events.begin(), services_.events.end(), "InterstitialAd_AppLovin_Shown"),
            services_.events.end());
}

TEST_F(HouseAd, ThePictureOpensTheAdvertisedGamesStorePage) {
  GameSession s(eGameModeStory, kLevel);
  playToTheAd(s);
  ASSERT_NE(layer(s), nullptr);
  char expected[512];
  ASSERT_TRUE(FormatSelfPromoUrl(0, expected, sizeof expected));  // row 0 is on screen
  s.tapDesign(384, 512);  // the picture's centre
  s.step();
  ASSERT_EQ(services_.opened.size(), 1u);
  EXPECT_EQ(services_.opened[0], expected);
  EXPECT_NE(std::find(services_.events.begin(), services_.events.end(),
                      std::string("Redirect|Game|") + g_sGameAdInfo[0].szCode),
            services_.events.end());
  EXPECT_NE(layer(s), nullptr);  // the ad stays until it is closed
  s.tapDesign(700, 68);
  s.step();
  EXPECT_EQ(layer(s), nullptr);
  EXPECT_EQ(services_.opened.size(), 1u);  // closing opens nothing
}

TEST_F(HouseAd, AMissingPictureIsReportedAsAnErrorAndTheAttemptIsGivenBack) {
  GameSession s(eGameModeStory, kLevel);
  // The More Games sheets are gone from the content.
  testsupport::TempDir content;
  testsupport::MirrorContentWithout(POGWUMP_GENERATED_ASSET_ROOT, content.path(), "ui_btn_ads_");
  engine::FileUtils::instance().setResourceRoots({POGWUMP_SOURCE_ROOT, content.path()});
  services_.Reinstall();
  CMobAds::Init(14);
  s.play();
  ASSERT_TRUE(s.runUntilState(CSceneGame::kStateLevelSummaryEnter, 200.0f));
  s.stopPlaying();
  ASSERT_TRUE(s.runUntilState(CSceneGame::kStateLoadLevel, 15.0f));
  EXPECT_EQ(layer(s), nullptr);
  EXPECT_TRUE(g_bInterstitialAdDone);
  EXPECT_TRUE(g_bInterstitialAdError);
  EXPECT_EQ(g_nNumInterstitialShownToday, 0);
  EXPECT_TRUE(IsTimeForInterstitialAd(false));
}
