// The popups inside the running game scene, with the autoplayer pressing them on
// as a player would once each has landed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSession.h"
#include "engine/LabelBMFont.h"

using gametest::GameSession;

// Runs the real game scene into its closing popups and checks what a win pays and which state
// follows. GameSession steps the game until a wanted state or a time limit, and the tests set or
// read the shared globals between those runs. The first test wins a level by playing it, the
// second sets up the win on the boss level by hand.
TEST(GameFlow, AWonLevelsSummaryPaysAndItsNextButtonStartsTheNextLevel) {
  GameSession s(eGameModeStory, 5);
  g_nLevelSplats[5] = 1;
  s.play();
  ASSERT_TRUE(s.runUntilState(CSceneGame::kStateLevelSummary, 200.0f)) << "state " << s.state();
  ASSERT_GT(g_nHealthLeft, 0);
  // Bonus and totals are copied while the summary is up, because the checks below need the values
  // from before the payout.
  const sSummaryBonus bonus = s.game()->GetPopups().Summary().GetBonus();
  const int coins = g_nCoins, crystals = g_nCrystals;
  EXPECT_EQ(bonus.nCrushBonus, g_nDeadZibbles);
  EXPECT_EQ(bonus.nHealthBonus, 2 * g_nHealthLeft);  // chapter 1

  ASSERT_TRUE(s.runUntilState(CSceneGame::kStateLoadLevel, 30.0f)) << "state " << s.state();
  EXPECT_EQ(g_nGameLevel[eGameModeStory], 6);
  EXPECT_EQ(g_nCoins, coins + bonus.nCrushBonus + bonus.nHealthBonus);
  EXPECT_EQ(g_nCrystals, crystals + bonus.nCrystalsAwarded);
  // The stored splats only improve: a result below the earlier 1 leaves 1.
  EXPECT_EQ(g_nLevelSplats[5], std::max(1, bonus.nSplats));
  EXPECT_EQ(s.game()->GetHud().GetCoinsLabel()->getString(), std::to_string(g_nCoins));
  EXPECT_EQ(s.game()->GetPopups().Summary().IsOpen(), false);
}

TEST(GameFlow, AfterTheLastLevelTheStoryEndPageLeadsBackToTheMenu) {
  GameSession s(eGameModeStory, CSceneGame::kBossLevelIndex);
  ASSERT_TRUE(s.runUntilState(CSceneGame::kStateIdle, 15.0f)) << "state " << s.state();
  // The battle won with 80 health left.
  g_nHealthLeft = 80;
  // Health and kills must be in place before the summary state is entered, since the bonuses are
  // worked out from them.
  g_nDeadZibbles = 12;
  s.game()->SetState(CSceneGame::kStateLevelSummaryEnter);
  s.clearHandled();
  ASSERT_TRUE(s.runUntilState(CSceneGame::kStateGameWon, 30.0f)) << "state " << s.state();
  EXPECT_NE(s.game()->GetPopups().IntroPopup(), nullptr);  // the story-end page
  EXPECT_TRUE(g_bGameWon);
  // Closed: state 20 leaves for the menu.
  ASSERT_TRUE(s.runUntil([&] { return s.state() != CSceneGame::kStateGameWon; }, 5.0f));
  EXPECT_EQ(s.state(), CSceneGame::kStateGameExit);
  EXPECT_EQ(s.handledStates(), (std::vector<int>{15, 16, 17, 18}));
  EXPECT_FALSE(g_bGameWon);
}
