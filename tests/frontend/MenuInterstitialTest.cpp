// The menu form of the interstitial: due when the menu becomes active (its own,
// longer interval), shown over the disabled button column until the network
// reports, then the idle menu; not again within the interval.
#include <gtest/gtest.h>

#include "CSceneMenu.h"
#include "FrontendSession.h"
#include "Globals.h"
#include "MenuButtonTags.h"
#include "SceneClassFactory.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "support/FakeAdPlatform.h"
#include "zidoda/CMobAds.h"
#include "zidoda/MobTime.h"

using frontendtest::FrontendSession;
using frontendtest::kMenuFrame;

TEST(MenuInterstitial, ShownOnActivationUntilTheNetworkReportsThenNotAgainWithinItsInterval) {
  adstest::FakeAdNetworks networks;
  adstest::FakeServices services;
  networks.readyInterstitials = kMobAdProvider_Millennial;
  FrontendSession s;
  services.Reinstall();
  g_dwCheckForUpdateTime = GetTimeInSeconds();  // the server check, which comes first, is not due
  CMobAds::Init(14);
  // The server status check (due every two hours while the network is reachable)
  // would come first: this one was just made.
  g_dwCheckForUpdateTime = GetTimeInSeconds();

  engine::Director::get().replaceScene(SceneClassFactory(eSceneMenu));
  s.harness().step(kMenuFrame);
  ASSERT_TRUE(s.runUntilMenuState(CSceneMenu::kStateShowInterstitial, 1.0f));
  s.harness().advance(1.0f, kMenuFrame);
  EXPECT_EQ(s.menu()->GetState(), CSceneMenu::kStateShowInterstitial);
  EXPECT_FALSE(s.item(kMenuTagPlayNow)->isEnabled());
  EXPECT_FALSE(g_bInterstitialAdDone);
  EXPECT_NEAR(static_cast<double>(g_dwShowMenuInterstitialAdTimer), GetTimeInSeconds(), 2.0);

  CMobAds::PostAdEvent(kMobAdEventInterstitialDone);
  ASSERT_TRUE(s.runUntilMenuState(CSceneMenu::kStateIdle, 0.5f));
  EXPECT_TRUE(g_bInterstitialAdDone);
  EXPECT_TRUE(s.item(kMenuTagPlayNow)->isEnabled());

  // Back to the menu later: the menu's 8 hours have not passed (the game's 300 s
  // would not matter either).
  g_dwShowInterstitialAdTimer = 0;
  s.openMenu();
  EXPECT_EQ(s.menu()->GetState(), CSceneMenu::kStateIdle);
}
