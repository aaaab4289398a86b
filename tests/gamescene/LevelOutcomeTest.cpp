// Whole levels played headless with the autoplayer: who wins, who loses, and
// what each mode does at the end of a level.
#include <gtest/gtest.h>

#include "boss/CMothership.h"
#include "GameSession.h"

using gametest::GameSession;

namespace {

// Long enough for the longest level (about 100 s of waves) and its start.
constexpr float kLevelSeconds = 200.0f;

bool atSummary(const GameSession& s) {
  return s.state() == CSceneGame::kStateLevelSummaryEnter || s.state() == CSceneGame::kStateLevelSummary;
}

class PerfectPlayWinsStoryLevel : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(PerfectPlayWinsStoryLevel, EveryZibbleGoneWithHealthLeft) {
  const int index = GetParam();
  GameSession s(eGameModeStory, index);
  s.play();
  ASSERT_TRUE(s.runUntil([&] { return atSummary(s); }, kLevelSeconds)) << "state " << s.state();
  EXPECT_GT(g_nHealthLeft, 0);
  EXPECT_GT(g_nTotalZibbles, 0);
  EXPECT_EQ(g_nTotalDeadZibbles, g_nTotalZibbles);
  if (index == CSceneGame::kBossLevelIndex) {
    EXPECT_EQ(g_nMothershipStage, CMothership::kStageExplode);  // won through the battle
  }
}

// Levels 1, 10, 25 and 49 as the player counts them, and the boss level 50, won
// once the mothership is wrecked and its saucers are crushed too.
INSTANTIATE_TEST_SUITE_P(Levels, PerfectPlayWinsStoryLevel, ::testing::Values(0, 9, 24, 48, 49));

TEST(LevelOutcome, WithoutTapsStoryLevelOneIsLost) {
  GameSession s(eGameModeStory, 0);
  ASSERT_TRUE(s.runUntil([&] { return atSummary(s); }, kLevelSeconds)) << "state " << s.state();
  EXPECT_EQ(g_nHealthLeft, 0);
  EXPECT_TRUE(g_bGameOver);
}

TEST(LevelOutcome, LittleOnesLosesNoHealthAndGoesOnToTheNextLevel) {
  GameSession s(eGameModeLittleOnes, 0);
  const int coins = g_nCoins;
  ASSERT_TRUE(s.runUntil([&] { return g_nGameLevel[eGameModeLittleOnes] == 1; }, kLevelSeconds))
      << "state " << s.state();
  EXPECT_EQ(g_nHealthLeft, CSceneGame::kFullHealth);
  EXPECT_EQ(g_nCoins, coins);  // walking off the field pays nothing
  s.step();
  EXPECT_EQ(s.state(), CSceneGame::kStateLoadLevel);
  ASSERT_TRUE(s.runUntilState(CSceneGame::kStateIdle, 1.0f));
  EXPECT_GT(g_nTotalZibbles, 0);
  EXPECT_EQ(g_nHealthLeft, CSceneGame::kFullHealth);
}

TEST(LevelOutcome, SurvivalRunsLevelAfterLevelUntilHealthIsGoneAndPaysANewMinutesCrystals) {
  g_nBestSurvivalTime = 0;
  GameSession s(eGameModeSurvival, 0);
  const int crystals = g_nCrystals;
  s.play();
  // Perfect play for over two minutes: the run goes from level to level.
  ASSERT_TRUE(s.runUntil([&] { return s.game() && s.game()->GetHud().GetSurvivalTime() > 125.0f; }, 400.0f));
  EXPECT_GE(g_nGameLevel[eGameModeSurvival], 2);
  EXPECT_EQ(g_nCrystals, crystals + 2);
  EXPECT_EQ(g_nHealthLeft, CSceneGame::kFullHealth);
  // Then a clumsy player takes over: the run ends in its summary.
  SAutoPlayerConfig clumsy;
  clumsy.fMissRate = 0.8f;
  clumsy.fTapInterval = 0.4f;
  s.play(clumsy);
  ASSERT_TRUE(s.runUntil([&] { return atSummary(s); }, kLevelSeconds)) << "state " << s.state();
  EXPECT_EQ(g_nHealthLeft, 0);
  const float runTime = s.game()->GetHud().GetSurvivalTime();
  EXPECT_EQ(g_nCrystals, crystals + static_cast<int>(runTime) / 60);
  EXPECT_EQ(g_nBestSurvivalTime, static_cast<uint32_t>(runTime));
  EXPECT_GT(s.game()->GetSurvivalKills(), 0);
  // A new run (the summary's replay) starts from no kills at all, not with the
  // kills of the last run's last level.
  ASSERT_GT(g_nDeadZibbles, 0);
  ASSERT_TRUE(s.runUntilState(CSceneGame::kStateLoadLevel, 5.0f));
  EXPECT_EQ(s.game()->GetSurvivalKills(), 0);
  EXPECT_EQ(g_nGameLevel[eGameModeSurvival], 0);
  EXPECT_EQ(g_nHealthLeft, CSceneGame::kFullHealth);
}
