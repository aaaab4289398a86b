// The stand-in player's knobs: reaction delay and miss rate.
#include <gtest/gtest.h>

#include "play/CZibble.h"
#include "play/CZibbleManager.h"
#include "GameSession.h"

using gametest::GameSession;

TEST(AutoPlayer, WaitsOutTheReactionDelayBeforeItsFirstTap) {
  GameSession s(eGameModeStory, 0);
  SAutoPlayerConfig slow;
  slow.fReactionDelay = 1.5f;
  CAutoPlayer& player = s.play(slow);
  // The first zibble steps onto the field...
  ASSERT_TRUE(s.runUntil(
      [] {
        CZibbleManager* m = CZibbleManager::GetManager();
        return m->GetZibbleCount() > 0 && m->GetZibble(0)->IsAlive();
      },
      30.0f));
  const double seen = s.harness().elapsed();
  // ...and is tapped once it has been there for the delay, not before.
  ASSERT_TRUE(s.runUntil([&] { return player.GetTaps() > 0; }, 5.0f));
  EXPECT_NEAR(s.harness().elapsed() - seen, slow.fReactionDelay, 2 * gametest::kFrame);
}

TEST(AutoPlayer, APlayerWhoAlwaysMissesLetsTheZibblesThrough) {
  GameSession s(eGameModeStory, 0);
  SAutoPlayerConfig clumsy;
  clumsy.fMissRate = 1.0f;
  clumsy.fTapInterval = 0.25f;
  CAutoPlayer& player = s.play(clumsy);
  ASSERT_TRUE(s.runUntilState(CSceneGame::kStateLevelSummaryEnter, 200.0f));
  // A tap beside its target may still land on another zibble, but most walk on.
  EXPECT_LT(g_nHealthLeft, 50);
  EXPECT_LT(g_nDeadZibbles * 2, g_nTotalZibbles);
  EXPECT_GT(player.GetTaps(), 10);
  EXPECT_EQ(player.GetMisses(), player.GetTaps());
}
