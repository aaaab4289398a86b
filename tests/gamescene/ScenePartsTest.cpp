// The game scene's own parts on their own: the boss battle's bookkeeping, the
// hints and the interstitial's waiting screen.
#include <gtest/gtest.h>

#include "boss/CGameBoss.h"
#include "play/CGameHints.h"
#include "ads/CGameInterstitial.h"
#include "globals/Globals.h"
#include "engine/internal/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "support/Harness.h"

namespace {

struct BootedModule {
  BootedModule() : harness(config()) {
    harness.boot();
    root = engine::Scene::create();
    engine::Director::get().runWithScene(root);
  }
  static testsupport::HarnessConfig config() {
    testsupport::HarnessConfig c;
    c.resourceRoot = POGWUMP_GENERATED_ASSET_ROOT;
    return c;
  }
  testsupport::Harness harness;
  engine::Scene* root = nullptr;
};

}  // namespace

TEST(GameBoss, WithoutAShipTheBattleCountsAsDoneOnceAndAddsNothing) {
  engine::Node* scene = engine::Node::create();
  CGameBoss boss;
  g_bMothershipActive = false;
  EXPECT_TRUE(boss.Update(scene));
  EXPECT_TRUE(boss.IsDone());
  EXPECT_FALSE(boss.IsStarted());
  EXPECT_FALSE(boss.HasLayer());
  EXPECT_FALSE(g_bMothershipActive);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  // Done stays done: no new attempt on the following frames.
  g_nMothershipStage = 0;
  EXPECT_TRUE(boss.Update(scene));
  EXPECT_EQ(g_nMothershipStage, 0u);
  // A replay allows the battle again.
  boss.Reset();
  EXPECT_FALSE(boss.IsDone());
  boss.RemoveLayer();  // nothing to remove
  EXPECT_FALSE(boss.IsDone());
  engine::AutoreleasePool::get().drain();
}

TEST(GameHints, AHintIsBuiltOnceMarkedAndRemovedByStop) {
  BootedModule m;
  g_nHintsShown = 0;
  CGameHints hints;
  ASSERT_TRUE(hints.Show(m.root, CGameHints::kHintPauseButton));
  EXPECT_TRUE(hints.IsRunning());
  ASSERT_NE(hints.GetHintNode(), nullptr);
  EXPECT_EQ(hints.GetHintNode()->getParent(), m.root);
  EXPECT_EQ(hints.GetHintNode()->getZOrder(), CGameHints::kHintZ);
  EXPECT_EQ(hints.GetHintArrow()->getRunningActionCount(), 1u);
  EXPECT_TRUE(CGameHints::WasShown(CGameHints::kHintPauseButton));
  EXPECT_FALSE(CGameHints::WasShown(CGameHints::kHintItems));

  // The arrow bobs 18 design units up and comes back.
  const float restY = hints.GetHintArrow()->getPositionY();
  m.harness.advance(0.2f);
  EXPECT_GT(hints.GetHintArrow()->getPositionY(), restY);
  m.harness.advance(0.35f);
  EXPECT_NEAR(hints.GetHintArrow()->getPositionY(), restY, 1.0f);

  hints.Stop();
  EXPECT_FALSE(hints.IsRunning());
  EXPECT_EQ(m.root->getChildrenCount(), 0u);
  // A type without a hint only gets its bit.
  EXPECT_TRUE(hints.Show(m.root, 5));
  EXPECT_FALSE(hints.IsRunning());
  EXPECT_TRUE(CGameHints::WasShown(5));
}

TEST(GameInterstitial, TheOkayButtonIsOfferedAfterTenSecondsAndTheAdsEndClosesTheScreen) {
  BootedModule m;
  CGameInterstitial ad;
  g_bInterstitialAdDone = false;
  ASSERT_TRUE(ad.Show(m.root, nullptr, nullptr));
  EXPECT_TRUE(ad.IsShown());
  EXPECT_EQ(m.root->getChildrenCount(), 3u);  // shade, indicator, the okay button's menu
  EXPECT_FALSE(ad.Update(9.9f));
  EXPECT_FALSE(ad.IsOkayOffered());
  EXPECT_FALSE(ad.Update(0.2f));
  EXPECT_TRUE(ad.IsOkayOffered());
  g_bInterstitialAdDone = true;
  EXPECT_TRUE(ad.Update(0.01f));
  ad.Remove();
  EXPECT_FALSE(ad.IsShown());
  EXPECT_EQ(m.root->getChildrenCount(), 0u);
  // With the start values the first ad is due at once; disabled ads never are.
  EXPECT_TRUE(CGameInterstitial::IsAdDue());
  g_bDisableAds = true;
  EXPECT_FALSE(CGameInterstitial::IsAdDue());
}
