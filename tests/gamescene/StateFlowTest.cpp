// The game scene's state sequences: how each kind of level starts, how the next
// level follows, pausing, the hint, the back key and the settings overlay.
#include <gtest/gtest.h>

#include <vector>

#include "scenes/CSceneSettings.h"
#include "play/CZibble.h"
#include "play/CZibbleManager.h"
#include "GameSession.h"
#include "scenes/SceneClassFactory.h"
#include "engine/Touch.h"
#include "zidoda/CMobButton.h"
#include "zidoda/ZidOda.h"

using gametest::GameSession;
using States = std::vector<int>;

namespace {

constexpr float kStartSeconds = 15.0f;  // arrival (0.5 + 2 + 2 s) and countdown (3 s) included
// The summary counts its bonuses up, rates and pays before its buttons work.
constexpr float kSummarySeconds = 15.0f;

bool inPlay(const GameSession& s) { return s.state() == CSceneGame::kStateIdle; }

// The first zibble on the field, or null.
CZibble* aliveZibble() {
  CZibbleManager* manager = CZibbleManager::GetManager();
  for (int i = 0; i < manager->GetZibbleCount(); ++i) {
    CZibble* zibble = manager->GetZibble(i);
    if (zibble && zibble->IsAlive()) return zibble;
  }
  return nullptr;
}

struct StartCase {
  eGameMode mode;
  int level;
  States handled;  // up to the first frame of play
};

}  // namespace

TEST(StateFlow, EachKindOfLevelStartsWithItsOwnSteps) {
  const StartCase cases[] = {
      // Story, inside a chapter, first level after entering: its intro page (4),
      // docked ship and countdown.
      {eGameModeStory, 5, {1, 2, 3, 4, 11, 12, 13, 14}},
      // Story, first level of a chapter: the story page, a second's wait, then the arrival.
      {eGameModeStory, 0, {1, 2, 3, 4, 5, 6, 9, 10, 13, 14}},
      {eGameModeStory, 20, {1, 2, 3, 4, 5, 6, 9, 10, 13, 14}},
      // Survival and Little Ones: no ship; Survival's rules page, Little Ones has no intro.
      {eGameModeSurvival, 0, {1, 2, 3, 4, 11, 13, 14}},
      {eGameModeLittleOnes, 0, {1, 2, 11, 13, 14}},
  };
  for (const StartCase& c : cases) {
    GameSession s(c.mode, c.level);
    ASSERT_TRUE(s.runUntil([&] { return inPlay(s); }, kStartSeconds)) << c.mode << " " << c.level;
    s.step();
    EXPECT_EQ(s.handledStates(), c.handled) << "mode " << c.mode << " level " << c.level;
    EXPECT_FALSE(g_bGameOver);
    EXPECT_EQ(g_nHealthLeft, CSceneGame::kFullHealth);
    EXPECT_TRUE(s.game()->CanPause());
  }
}

TEST(StateFlow, TheNextLevelOfAChapterStartsAtOnceAndANewChapterWithItsArrival) {
  const struct {
    int level;
    States afterSummary;
  } cases[] = {
      // The summary's "next": the interstitial (due, but no network answers here, so
      // it ends at once), the new zibble's page, then straight into play.
      {5, {15, 16, 27, 28, 1, 2, 3, 4, 11, 13, 14}},
      // Level 10 -> 11: the chapter 2 story, then chapter 2 arrives from above the screen.
      {9, {15, 16, 27, 28, 1, 2, 3, 4, 5, 6, 9, 10, 13, 14}},
  };
  for (const auto& c : cases) {
    GameSession s(eGameModeStory, c.level);
    s.play();
    ASSERT_TRUE(s.runUntilState(CSceneGame::kStateLevelSummaryEnter, 200.0f)) << c.level;
    s.clearHandled();
    ASSERT_TRUE(s.runUntil([&] { return inPlay(s); }, kSummarySeconds + kStartSeconds));
    s.step();
    EXPECT_EQ(s.handledStates(), c.afterSummary) << c.level;
    EXPECT_EQ(g_nGameLevel[eGameModeStory], c.level + 1);
    EXPECT_EQ(g_nLevelReached, c.level + 1);
  }
}

TEST(StateFlow, ThePauseButtonHintShowsOnceOnTheSecondLevelPerSaveFile) {
  testsupport::TempDir documents;
  {
    GameSession s(eGameModeStory, 1, documents.path());
    ASSERT_TRUE(s.runUntilState(CSceneGame::kStateShowHint, kStartSeconds));
    EXPECT_NE(s.game()->GetHints().GetHintNode(), nullptr);
    s.runUntil([] { return false; }, 2.0f);  // the hint waits for a touch
    EXPECT_EQ(s.state(), CSceneGame::kStateShowHint);
    s.tapDesign(384, 512);
    s.step();
    EXPECT_EQ(s.state(), CSceneGame::kStateIdle);
    EXPECT_EQ(s.game()->GetHints().GetHintNode(), nullptr);
    EXPECT_TRUE(CGameHints::WasShown(CGameHints::kHintPauseButton));
    s.harness().toBackground();  // saves
  }
  GameSession again(eGameModeStory, 1, documents.path());
  ASSERT_TRUE(again.runUntil([&] { return inPlay(again); }, kStartSeconds)) << again.state();
  again.step();
  EXPECT_EQ(again.handledStates(), (States{1, 2, 3, 4, 11, 12, 13, 7, 14}));
}

TEST(StateFlow, ALevelsIntroShowsTheFullHealthItStartsWith) {
  for (const int level : {1, 2}) {
    GameSession s(eGameModeStory, level);
    g_nHealthLeft = 40;  // how the level before ended
    ASSERT_TRUE(s.runUntilState(CSceneGame::kStateShowStory, kStartSeconds)) << level;
    EXPECT_EQ(s.game()->GetHud().GetHealthLabel()->getString(), "100") << level;
  }
}

TEST(StateFlow, SurvivalPlaysInTheRoomItsIntroShowed) {
  for (int run = 0; run < 5; ++run) {
    GameSession s(eGameModeSurvival, 0);
    ASSERT_TRUE(s.runUntilState(CSceneGame::kStateShowStory, kStartSeconds));
    const CMobSprite* room = s.game()->GetScenery().GetBackground();
    const int chapter = s.game()->GetScenery().GetShownChapter();
    ASSERT_TRUE(s.runUntil([&] { return inPlay(s); }, 60.0f));
    EXPECT_EQ(s.game()->GetScenery().GetBackground(), room);
    EXPECT_EQ(s.game()->GetScenery().GetShownChapter(), chapter);
  }
}

TEST(StateFlow, TheHintsBoxStaysOnTheScreenUnderItsText) {
  g_nHintsShown = 0;
  GameSession s(eGameModeStory, 1);
  ASSERT_TRUE(s.runUntilState(CSceneGame::kStateShowHint, kStartSeconds));
  const engine::Node* node = s.game()->GetHints().GetHintNode();
  ASSERT_NE(node, nullptr);
  const engine::Node* box = nullptr;
  const engine::Node* text = nullptr;
  for (const engine::Node* child : node->getChildren()) {
    if (child->getZOrder() == 1) box = child;
    if (child->getZOrder() == 2) text = child;
  }
  ASSERT_TRUE(box && text);
  const engine::Rect boxRect = box->getBoundingBox(), textRect = text->getBoundingBox();
  EXPECT_GE(boxRect.origin.x, 0);
  EXPECT_LE(boxRect.origin.x + boxRect.size.width, ZidOda::g_nWidth + 0.5f);
  EXPECT_NEAR(text->getPositionX(), 554 * ZidOda::g_fPosScaleX, 1.0f);  // the text where it belongs
  EXPECT_LE(boxRect.origin.x, textRect.origin.x);
  EXPECT_GE(boxRect.origin.x + boxRect.size.width, textRect.origin.x + textRect.size.width);
}

TEST(StateFlow, PauseStopsTheZibblesUntilPlayResumes) {
  g_nHintsShown = 0;
  GameSession s(eGameModeStory, 0);
  ASSERT_TRUE(s.runUntil([&] { return inPlay(s) && aliveZibble(); }, 30.0f));
  CZibble* zibble = aliveZibble();
  s.clearHandled();
  s.game()->MainButtonCallback(nullptr);
  // Pausing, then the items hint over the paused field.
  ASSERT_TRUE(s.runUntilState(CSceneGame::kStateShowHint, 1.0f));
  EXPECT_FALSE(s.game()->CanPause());
  EXPECT_FALSE(s.game()->GetHud().GetPauseButton()->isVisible());
  const engine::Vec2 before = zibble->GetPos();
  s.runUntil([] { return false; }, 1.0f);
  EXPECT_EQ(zibble->GetPos(), before);
  s.tapDesign(384, 512);
  // The item popup waits for its return button.
  ASSERT_TRUE(s.runUntilState(CSceneGame::kStatePowerUpSelect, 1.0f));
  s.runUntil([] { return false; }, 0.5f);
  EXPECT_EQ(s.state(), CSceneGame::kStatePowerUpSelect);
  s.tapDesign(719, 38);
  ASSERT_TRUE(s.runUntil([&] { return inPlay(s); }, 1.0f));
  s.step();
  EXPECT_EQ(s.handledStates(), (States{22, 23, 7, 8, 24, 25, 26, 14}));
  EXPECT_TRUE(s.game()->CanPause());
  EXPECT_TRUE(s.game()->GetHud().GetPauseButton()->isVisible());
  s.runUntil([] { return false; }, 0.5f);
  EXPECT_NE(zibble->GetPos(), before);
}

TEST(StateFlow, PauseDoesNothingOnceTheLevelIsOver) {
  GameSession s(eGameModeStory, 0);
  ASSERT_TRUE(s.runUntil([&] { return inPlay(s); }, kStartSeconds));
  g_bGameOver = true;
  s.game()->MainButtonCallback(nullptr);
  EXPECT_EQ(s.state(), CSceneGame::kStateIdle);
}

TEST(StateFlow, TheBackKeyLeavesPlayAtOnceAndOnlyClosesTheItemPopup) {
  GameSession s(eGameModeStory, 0);
  ASSERT_TRUE(s.runUntil([&] { return inPlay(s); }, kStartSeconds));

  s.game()->SetState(CSceneGame::kStatePowerUpSelect);
  EXPECT_TRUE(s.harness().back());
  EXPECT_EQ(s.state(), CSceneGame::kStatePowerUpSelectExit);
  s.step();
  EXPECT_EQ(s.state(), CSceneGame::kStateIdle);

  EXPECT_TRUE(s.harness().back());
  EXPECT_EQ(s.state(), CSceneGame::kStateGameExit);
  const bool bMenuExists = SceneClassFactory(eSceneMenu) != nullptr;
  s.step();
  // The game's music is gone; the menu, if there is one, brings its own.
  EXPECT_NE(g_nCurrentBackgroundMusic, 1);
  s.runUntil([] { return false; }, 0.5f);
  if (bMenuExists) {
    EXPECT_EQ(s.game(), nullptr);  // replaced after the 0.1 s fade
  } else {
    // No menu scene to go to: the game scene stays, waiting.
    EXPECT_EQ(s.state(), CSceneGame::kStateGameExitWait);
  }
}

TEST(StateFlow, TheSettingsOverlayStepReturnsToTheItemPopupOnceTheWindowCloses) {
  GameSession s(eGameModeStory, 0);
  ASSERT_TRUE(s.runUntil([&] { return inPlay(s); }, kStartSeconds));
  s.game()->SetState(CSceneGame::kStateSettingsEnter);
  s.clearHandled();
  s.runUntil([] { return false; }, 0.2f);
  EXPECT_EQ(s.state(), CSceneGame::kStateSettings);
  CSceneSettings::s_bTimeToRemoveScene = true;
  ASSERT_TRUE(s.runUntilState(CSceneGame::kStatePowerUpSelect, 1.0f));
  s.step();
  EXPECT_EQ(s.handledStates(), (States{31, 32, 25}));
}

TEST(StateFlow, TouchesAreLeftToTheSettingsOverlay) {
  GameSession s(eGameModeStory, 0);
  ASSERT_TRUE(s.runUntil([&] { return inPlay(s); }, kStartSeconds));
  engine::Touch touch(5, engine::Vec2(100, 100));
  EXPECT_TRUE(s.game()->onTouchBegan(&touch));
  s.game()->SetState(CSceneGame::kStateSettings);
  EXPECT_FALSE(s.game()->onTouchBegan(&touch));
}

TEST(StateFlow, ALongFrameAdvancesTheCountdownByOneClampedStep) {
  GameSession s(eGameModeStory, 5);
  ASSERT_TRUE(s.runUntilState(CSceneGame::kStateCountdown, 1.0f));
  s.step();
  const float before = s.game()->GetHud().GetCountdown();
  s.step(0.2f);
  EXPECT_NEAR(before - s.game()->GetHud().GetCountdown(), CSceneBase::kFrameClampPlay, 1e-6);
}
