// Leaving the menu for the game scene: a story level from the level popup, the
// Survival and Little Ones buttons, and a level started directly at launch.
#include <gtest/gtest.h>

#include <cstring>

#include "scenes/CSceneGame.h"
#include "scenes/CSceneMenu.h"
#include "FrontendSession.h"
#include "globals/Globals.h"
#include "popups/MenuButtonTags.h"
#include "devtools/CDirectStart.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"

using frontendtest::FrontendSession;
using frontendtest::kMenuFrame;

namespace {

constexpr float kSlideIn = 0.8f;

int clicks(FrontendSession& s) { return s.harness().audio().playCount("ui_generic_btn.wav"); }

CSceneGame* runningGame() { return dynamic_cast<CSceneGame*>(FrontendSession::runningLayer()); }

bool finishFade(FrontendSession& s) {
  return s.harness().runUntil([] { return !engine::Director::get().isInTransition(); }, 0.5f, kMenuFrame);
}

}  // namespace

TEST(GameStart, ALevelStartsInStoryModeAfterASurvivalRun) {
  FrontendSession s;
  std::memset(g_nLevelSplats, 0, sizeof g_nLevelSplats);
  g_nLevelSplats[9] = 1;   // chapter 2 open
  g_nLevelSplats[10] = 2;  // and its second level
  g_eGameMode = eGameModeSurvival;
  CSceneMenu* menu = s.openMenu();
  ASSERT_TRUE(s.tapItem(kMenuTagPlayNow));
  s.harness().advance(kSlideIn + 0.1f, kMenuFrame);
  ASSERT_TRUE(s.tapItem(kMenuTagChapterFirst + 1));
  s.harness().advance(kSlideIn + 0.1f, kMenuFrame);
  ASSERT_EQ(menu->GetState(), CSceneMenu::kStateSelectLevel);

  ASSERT_TRUE(s.tapItem(kMenuTagLevelFirst + 1));
  s.harness().step(kMenuFrame);
  EXPECT_EQ(g_eGameMode, eGameModeStory);
  EXPECT_EQ(g_nGameLevel[eGameModeStory], 11);
  EXPECT_EQ(g_nCurrentBackgroundMusic, -1);  // the menu music went before the game
  EXPECT_TRUE(engine::Director::get().isInTransition());
  ASSERT_TRUE(finishFade(s));
  EXPECT_NE(runningGame(), nullptr);
}

struct ModeCase {
  int tag;
  eGameMode mode;
};

class GameStartModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(GameStartModes, StartTheirModeWithAShortFadeKeepingTheMenuMusic) {
  const ModeCase c = GetParam();
  FrontendSession s;
  s.openMenu();
  g_eGameMode = eGameModeStory;
  const int clicksBefore = clicks(s);
  const double start = s.harness().elapsed();
  ASSERT_TRUE(s.tapItem(c.tag));
  EXPECT_EQ(clicks(s), clicksBefore + 1);
  s.harness().step(kMenuFrame);
  EXPECT_EQ(g_eGameMode, c.mode);
  EXPECT_TRUE(engine::Director::get().isInTransition());
  EXPECT_EQ(g_nCurrentBackgroundMusic, 0);  // the game scene changes it when it loads
  ASSERT_TRUE(finishFade(s));
  EXPECT_LE(s.harness().elapsed() - start, 0.2);  // a 0.1 s fade
  EXPECT_NE(runningGame(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, GameStartModes,
                         ::testing::Values(ModeCase{kMenuTagSurvival, eGameModeSurvival},
                                           ModeCase{kMenuTagLittleOnes, eGameModeLittleOnes}));

TEST(GameStart, ALevelStartedAtLaunchIsNotTakenOverByTheMenu) {
  // What the desktop host's start options do: the game replaces the loading scene.
  FrontendSession s;
  ASSERT_TRUE(CDirectStart::RunLevel(eGameModeStory, 4));
  s.harness().advance(2.5f, kMenuFrame);
  ASSERT_NE(runningGame(), nullptr);
  EXPECT_EQ(g_nGameLevel[eGameModeStory], 4);
}
