// The last story level: its end waits for the mothership battle.
#include <gtest/gtest.h>

#include "play/CZibbleManager.h"
#include "GameSession.h"
#include "engine/LabelBMFont.h"

using gametest::GameSession;

TEST(BossLevel, TheBattleStartsWhenTheLastZibbleIsGoneAndTheSummaryComesAfterIt) {
  GameSession s(eGameModeStory, CSceneGame::kBossLevelIndex);
  s.play();
  // Every zibble of the level gone: the ship comes instead of the summary.
  ASSERT_TRUE(s.runUntil([&] { return s.game()->GetBoss().IsStarted(); }, 200.0f)) << "state " << s.state();
  EXPECT_EQ(g_nTotalDeadZibbles, g_nTotalZibbles);
  EXPECT_EQ(s.state(), CSceneGame::kStateIdle);
  EXPECT_TRUE(g_bMothershipActive);
  EXPECT_TRUE(s.game()->GetBoss().HasLayer());
  s.step();
  EXPECT_EQ(s.game()->GetHud().GetLevelLabel()->getString(), "MOTHERSHIP BATTLE");

  // The player wrecks the ship; its saucers and shots come and go meanwhile.
  ASSERT_TRUE(s.runUntil([&] { return s.state() == CSceneGame::kStateLevelSummaryEnter; }, 300.0f))
      << "state " << s.state();
  EXPECT_TRUE(s.game()->GetBoss().IsDone());
  EXPECT_GT(g_nHealthLeft, 0);
  // The ship's layer left after the managers had let go of their zibbles.
  EXPECT_FALSE(s.game()->GetBoss().HasLayer());
  EXPECT_FALSE(g_bMothershipActive);
  EXPECT_EQ(CZibbleManager::GetManager()->GetZibbleCount(), 0);
}

// Leaving in the middle of the battle: the ship is gone, so the fan must slow the
// gunners' shots again in every later level.
TEST(BossLevel, LeavingTheGameDuringTheBattleEndsIt) {
  GameSession s(eGameModeStory, CSceneGame::kBossLevelIndex);
  s.play();
  ASSERT_TRUE(s.runUntil([&] { return s.game()->GetBoss().IsStarted(); }, 200.0f)) << "state " << s.state();
  ASSERT_TRUE(g_bMothershipActive);
  s.stopPlaying();
  s.game()->SetState(CSceneGame::kStateGameExit);
  s.runUntil([] { return false; }, 0.5f);
  ASSERT_EQ(s.game(), nullptr);
  EXPECT_FALSE(g_bMothershipActive);
}
