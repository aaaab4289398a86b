// The menu form of the interstitial: never on the way into the menu, only after
// 30 s of idling once the player has played a level, shown over the disabled
// button column until the network reports, then the idle menu; not again within
// its interval, and a launch counts as an ad just shown.
#include <gtest/gtest.h>

#include <functional>

#include "scenes/CSceneMenu.h"
#include "FrontendSession.h"
#include "globals/Globals.h"
#include "ads/MenuAdCadence.h"
#include "popups/MenuButtonTags.h"
#include "scenes/SceneClassFactory.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "support/FakeAdPlatform.h"
#include "zidoda/CMobAds.h"
#include "zidoda/MobTime.h"

using frontendtest::FrontendSession;
using frontendtest::kMenuFrame;

namespace {

class MenuInterstitial : public ::testing::Test {
 protected:
  void SetUp() override {
    networks.readyInterstitials = kMobAdProvider_Millennial;
    services.Reinstall();
    CMobAds::Init(14);
    // Neither the server check nor the rate popup is due: only the ad can come.
    g_dwCheckForUpdateTime = GetTimeInSeconds();
    g_dwRatePopupTime = GetTimeInSeconds();
  }
  // The menu built anew, as on every return from a game.
  void enterMenu() {
    engine::Director::get().replaceScene(SceneClassFactory(eSceneMenu));
    s.harness().step(kMenuFrame);
  }
  bool adWithin(float seconds) {
    return s.harness().runUntil([&] { return s.menu() && s.menu()->GetState() == CSceneMenu::kStateShowInterstitial; },
                                seconds, kMenuFrame);
  }

  adstest::FakeAdNetworks networks;
  adstest::FakeServices services;
  FrontendSession s;
};

}  // namespace

TEST_F(MenuInterstitial, AFreshSaveSeesNoAdBeforeItsFirstGame) {
  g_dwShowMenuInterstitialAdTimer = 0;  // the interval long passed
  ASSERT_FALSE(HasPlayedAGame());
  enterMenu();
  EXPECT_FALSE(adWithin(65.0f));
  EXPECT_TRUE(s.item(kMenuTagPlayNow)->isEnabled());
}

TEST_F(MenuInterstitial, AfterAGameOnlyIdlingBringsItOnceWithinItsInterval) {
  g_dwShowMenuInterstitialAdTimer = 0;
  g_nLevelReached = 1;  // the save holds a won level
  enterMenu();
  // Not on the way in: the menu is idle first, its buttons live.
  ASSERT_TRUE(s.runUntilMenuState(CSceneMenu::kStateIdle, 0.5f));
  EXPECT_TRUE(s.item(kMenuTagPlayNow)->isEnabled());
  EXPECT_FALSE(adWithin(29.0f));
  ASSERT_TRUE(adWithin(2.0f));
  EXPECT_FALSE(s.item(kMenuTagPlayNow)->isEnabled());
  EXPECT_FALSE(g_bInterstitialAdDone);
  EXPECT_NEAR(static_cast<double>(g_dwShowMenuInterstitialAdTimer), GetTimeInSeconds(), 2.0);

  CMobAds::PostAdEvent(kMobAdEventInterstitialDone);
  ASSERT_TRUE(s.runUntilMenuState(CSceneMenu::kStateIdle, 0.5f));
  EXPECT_TRUE(g_bInterstitialAdDone);
  EXPECT_TRUE(s.item(kMenuTagPlayNow)->isEnabled());

  // Idling on, and back to the menu later: the menu's 8 hours have not passed (the
  // game's 300 s would not matter either).
  g_dwShowInterstitialAdTimer = 0;
  EXPECT_FALSE(adWithin(65.0f));
  enterMenu();
  EXPECT_FALSE(adWithin(65.0f));
}

TEST_F(MenuInterstitial, ALaunchCountsAsAnAdJustShown) {
  g_dwShowMenuInterstitialAdTimer = 0;
  NoteGamePlayed();
  // Through the loading scene to the menu, as every launch goes.
  ASSERT_TRUE(s.harness().runUntil([&] { return s.menu() != nullptr; }, 10.0f, kMenuFrame));
  EXPECT_NEAR(static_cast<double>(g_dwShowMenuInterstitialAdTimer), GetTimeInSeconds(), 12.0);
  EXPECT_FALSE(adWithin(65.0f));
  // Once the interval has passed since the launch, it comes.
  g_dwShowMenuInterstitialAdTimer -= g_nMenuInterstitialInterval;
  EXPECT_TRUE(adWithin(31.0f));
}
