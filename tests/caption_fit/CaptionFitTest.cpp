// Every caption the game shows fits, with the generated fonts and art: the menu
// and its popups, the help pages and the settings window; the game scene's HUD,
// hints, popups, item descriptions and summaries in each mode.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "scenes/CSceneGame.h"
#include "scenes/CSceneMenu.h"
#include "FrontendSession.h"
#include "GameSession.h"
#include "globals/Globals.h"
#include "popups/MenuButtonTags.h"
#include "items/PowerUpType.h"
#include "caption_fit/CaptionCheck.h"

using captiontest::CaptionCheck;

namespace {

std::string report(const CaptionCheck& check) {
  std::string text;
  for (const std::string& p : check.problems()) text += "\n  " + p;
  return text;
}

// Frames for `seconds`, looking at the captions after each one.
void watch(testsupport::Harness& h, CaptionCheck& check, const std::string& where, float seconds) {
  h.runUntil(
      [&] {
        check.sample(where);
        return false;
      },
      seconds, 1.0f / 30);
}

void watch(gametest::GameSession& s, CaptionCheck& check, const std::string& where, float seconds) {
  s.runUntil(
      [&] {
        check.sample(where);
        return false;
      },
      seconds);
}

}  // namespace

TEST(CaptionFit, MenuChapterAndLevelPopupsHelpAndSettings) {
  frontendtest::FrontendSession s;
  CaptionCheck check;
  s.openMenu();
  // Every level open, so the level popup shows all ten numbers.
  for (int& splats : g_nLevelSplats) splats = 3;
  watch(s.harness(), check, "menu", 1.0f);

  ASSERT_TRUE(s.tapItem(kMenuTagPlayNow));
  watch(s.harness(), check, "chapter popup", 1.5f);
  for (int chapter = 0; chapter < 5; ++chapter) {
    ASSERT_TRUE(s.tapItem(kMenuTagChapterFirst + chapter));
    watch(s.harness(), check, "level popup " + std::to_string(chapter + 1), 1.5f);
    ASSERT_TRUE(s.tapItem(kMenuTagLevelBack));
    watch(s.harness(), check, "chapter popup", 1.5f);
  }
  ASSERT_TRUE(s.tapItem(kMenuTagClosePopup));
  ASSERT_TRUE(s.runUntilMenuState(CSceneMenu::kStateIdle));

  ASSERT_TRUE(s.tapItem(kMenuTagHelp));
  watch(s.harness(), check, "help", 1.5f);
  for (int page = 0; page <= kMenuTagHelpPageLast - kMenuTagHelpPageFirst; ++page) {
    ASSERT_TRUE(s.tapItem(kMenuTagHelpPageFirst + page));
    watch(s.harness(), check, "help page " + std::to_string(page + 1), 0.5f);
  }
  ASSERT_TRUE(s.tapItem(kMenuTagHelpClose));
  ASSERT_TRUE(s.runUntilMenuState(CSceneMenu::kStateIdle));

  ASSERT_TRUE(s.tapItem(kMenuTagSettings));
  watch(s.harness(), check, "settings", 1.5f);

  EXPECT_TRUE(check.saw("MUSIC VOLUME"));
  EXPECT_GT(check.captionsSeen(), 20u);
  EXPECT_TRUE(check.problems().empty()) << check.captionsSeen() << " captions seen; these do not fit:" << report(check);
}

struct ModeRun {
  const char* name;
  eGameMode mode;
  int level;
};

class CaptionFitInGame : public ::testing::TestWithParam<ModeRun> {};

TEST_P(CaptionFitInGame, HudHintsPopupsItemsAndSummary) {
  const ModeRun& run = GetParam();
  gametest::GameSession s(run.mode, run.level);
  g_nBestSurvivalTime = 107;  // "BEST 01:47"
  CaptionCheck check;
  // Frames of the module alone first: the session would tap the opening hint and
  // popups away at once.
  watch(s.harness(), check, "level start", 4.0f);
  bool hintWatched = false;
  ASSERT_TRUE(s.runUntil(
      [&] {
        check.sample("level start");
        // A hint stays until tapped: look at it for a while, then tap it away.
        if (s.state() == CSceneGame::kStateShowHint && !hintWatched) {
          hintWatched = true;
          watch(s.harness(), check, "hint", 1.0f);
          s.tapDesign(384, 512);
        }
        return s.state() == CSceneGame::kStateIdle;
      },
      60.0f));
  watch(s, check, "play", 1.0f);

  // The item popup, each item's description, the question before leaving.
  s.game()->SetState(CSceneGame::kStatePowerUpSelectEnter);
  watch(s, check, "item popup", 2.0f);
  // The first time, a hint over the popup waits for a tap, as it does for the
  // player (jumping past it would leave it on screen for the rest of the level).
  if (s.state() == CSceneGame::kStateShowHint) s.tapDesign(384, 512);
  ASSERT_TRUE(s.runUntilState(CSceneGame::kStatePowerUpSelect, 1.0f));
  EXPECT_FALSE(s.game()->GetHints().IsRunning());
  CGameItemPopup& popup = s.game()->GetItemPopup();
  for (int type = 0; type < kNumPowerUpTypes; ++type) {
    if (!popup.CreatePowerUpDescriptionPopup(type)) continue;
    watch(s, check, "item description " + std::to_string(type), 1.5f);
    popup.DestroyPowerUpDescriptionPopup();
  }
  if (popup.OpenExitMessageBox()) watch(s, check, "exit question", 1.5f);
  popup.DestoryMessageBox();
  s.game()->SetState(CSceneGame::kStatePowerUpSelectExit);
  watch(s, check, "back to play", 0.5f);

  // Played to its summary.
  s.play();
  s.runUntil(
      [&] {
        check.sample("summary");
        const int state = s.state();
        return state == CSceneGame::kStateLevelSummary || state == CSceneGame::kStateSurvivalSummary;
      },
      400.0f);
  watch(s, check, "summary", 6.0f);

  EXPECT_GT(check.captionsSeen(), 5u);
  if (run.mode == eGameModeStory) {
    EXPECT_TRUE(check.saw("Return to Main Menu?"));
  }
  if (run.mode == eGameModeStory && run.level == 1) {
    EXPECT_TRUE(check.saw("TAP THE PAUSE BUTTON\nTO SEE THE ITEMS\nYOU HAVE UNLOCKED"));
  }
  if (run.mode == eGameModeSurvival) {
    EXPECT_TRUE(check.saw("SURVIVAL MODE"));
  }
  EXPECT_TRUE(check.problems().empty()) << check.captionsSeen() << " captions seen; these do not fit:" << report(check);
}

INSTANTIATE_TEST_SUITE_P(Modes, CaptionFitInGame,
                         ::testing::Values(ModeRun{"Story", eGameModeStory, 0}, ModeRun{"StoryHint", eGameModeStory, 1},
                                           ModeRun{"StoryLast", eGameModeStory, 9},
                                           ModeRun{"Survival", eGameModeSurvival, 0},
                                           ModeRun{"LittleOnes", eGameModeLittleOnes, 0}),
                         [](const ::testing::TestParamInfo<ModeRun>& info) { return std::string(info.param.name); });
