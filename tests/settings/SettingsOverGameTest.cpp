// The settings window over the paused game: no credits button, the lower rows,
// and closing returning to the item popup the player paused with.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "scenes/CSceneSettings.h"
#include "GameSession.h"
#include "SettingsWindow.h"
#include "engine/MenuItem.h"
#include "engine/Slider.h"

using gametest::GameSession;
using namespace settingstest;

namespace {

void openOverPausedGame(GameSession& s) {
  ASSERT_TRUE(s.runUntil([&] { return s.state() == CSceneGame::kStateIdle; }, 15.0f));
  s.game()->SetState(CSceneGame::kStateSettingsEnter);
  s.step();
  s.step();  // the window's first state
  ASSERT_EQ(s.state(), CSceneGame::kStateSettings);
  ASSERT_NE(openWindow(), nullptr);
}

}  // namespace

TEST(SettingsOverGame, HasNoCreditsButtonAndTheLowerRows) {
  GameSession s(eGameModeStory, 0);
  openOverPausedGame(s);
  EXPECT_EQ(windowItem(CSceneSettings::kTagCredits), nullptr);
  EXPECT_NEAR(designPosition(windowSlider(CSceneSettings::kTagMusicSlider)).y, 440, 1);
  EXPECT_NEAR(designPosition(windowItem(CSceneSettings::kTagMuteOn)).y, 600, 1);
  EXPECT_NEAR(designPosition(windowItem(CSceneSettings::kTagSupport)).y, 760, 1);
  // The game scene waits while the window is open.
  s.runUntil([] { return false; }, 0.5f);
  EXPECT_EQ(s.state(), CSceneGame::kStateSettings);
}

TEST(SettingsOverGame, TheBackKeySavesAndReturnsToTheItemPopup) {
  GameSession s(eGameModeStory, 0);
  openOverPausedGame(s);
  const std::string path = savePath(s.harness());
  std::remove(path.c_str());
  ASSERT_TRUE(s.harness().back());
  EXPECT_TRUE(std::ifstream(path).good());
  ASSERT_TRUE(s.runUntilState(CSceneGame::kStatePowerUpSelect, 0.5f));
  EXPECT_EQ(openWindow(), nullptr);
}
