// The settings window over the main menu: its rows with the credits button, the
// sliders and the mute switch acting on the audio engine at once, and closing (the
// close button or the back key) saving and handing the menu back.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "scenes/CSceneMenu.h"
#include "scenes/CSceneSettings.h"
#include "save/CSettings.h"
#include "FrontendSession.h"
#include "globals/Globals.h"
#include "popups/MenuButtonTags.h"
#include "SettingsWindow.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Slider.h"

using frontendtest::FrontendSession;
using frontendtest::kMenuFrame;
using namespace settingstest;

namespace {

// True if the file can be opened for reading; an empty file counts too.
bool fileExists(const std::string& path) { return std::ifstream(path).good(); }

engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }

class SettingsOverMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    s_.openMenu();
    // Set before the window opens, because its sliders take their starting values from these
    // globals: 50 and 40 become 5.0 and 4.0.
    g_bMute = false;
    g_nVolumeSfx = 50;
    g_nVolumeMusic = 40;
    // A fatal failure in SetUp() makes the framework skip the test body, so the tests can use
    // openWindow() without checking it first.
    ASSERT_TRUE(s_.tapItem(kMenuTagSettings));
    ASSERT_TRUE(s_.runUntilMenuState(CSceneMenu::kStateSettings, 0.5f));
    h().step(kMenuFrame);  // the window's first state
    ASSERT_NE(openWindow(), nullptr);
  }
  testsupport::Harness& h() { return s_.harness(); }

  // Closing hands the idle menu back with its buttons working.
  void expectMenuBack() {
    // The window is removed by the menu's own frames after closing, so this waits for the idle
    // state before looking for leftovers.
    ASSERT_TRUE(s_.runUntilMenuState(CSceneMenu::kStateIdle, 0.5f));
    EXPECT_EQ(openWindow(), nullptr);
    EXPECT_TRUE(s_.item(kMenuTagPlayNow)->isEnabled());
    EXPECT_FALSE(g_bShowCreditsButton);
  }

  FrontendSession s_;
};

}  // namespace

TEST_F(SettingsOverMenu, ShowsTheCreditsButtonAndTheUpperRowsWithTheMenuDisabled) {
  ASSERT_NE(windowItem(CSceneSettings::kTagCredits), nullptr);
  EXPECT_FLOAT_EQ(designPosition(windowItem(CSceneSettings::kTagCredits)).y, 792);
  // With the credits button at 792, the rows stand 128 apart, from 280 down to 664. Design y grows
  // downwards.
  EXPECT_NEAR(designPosition(windowSlider(CSceneSettings::kTagSfxSlider)).y, 280, 1);
  EXPECT_NEAR(designPosition(windowSlider(CSceneSettings::kTagMusicSlider)).y, 408, 1);
  EXPECT_NEAR(designPosition(windowItem(CSceneSettings::kTagMuteOff)).y, 536, 1);
  EXPECT_NEAR(designPosition(windowItem(CSceneSettings::kTagSupport)).y, 664, 1);
  // The sliders start at the stored volumes.
  EXPECT_FLOAT_EQ(windowSlider(CSceneSettings::kTagSfxSlider)->getValue(), 5.0f);
  EXPECT_FLOAT_EQ(windowSlider(CSceneSettings::kTagMusicSlider)->getValue(), 4.0f);
  // Not muted: the off item shows.
  EXPECT_TRUE(windowItem(CSceneSettings::kTagMuteOff)->isVisible());
  // Both mute items exist all the time, and only their visibility changes.
  EXPECT_FALSE(windowItem(CSceneSettings::kTagMuteOn)->isVisible());
  EXPECT_FALSE(s_.item(kMenuTagPlayNow)->isEnabled());
}

// A position on the slider's scale of 0 to 10, and the percentage expected to be stored for it.
struct SliderCase {
  float value;
  int volume;
};

class SettingsSliders : public SettingsOverMenu, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SettingsSliders, StoreTheValueTimesTenTruncatedAndSetTheEngineVolume) {
  const SliderCase c = GetParam();
  CSceneSettings* window = openWindow();
  engine::Slider* sfx = windowSlider(CSceneSettings::kTagSfxSlider);
  engine::Slider* music = windowSlider(CSceneSettings::kTagMusicSlider);
  sfx->setValue(c.value);
  // The callback is called directly with the slider as sender, so the conversion is tested without
  // any touch handling.
  window->volumeSfxSliderCallback(sfx);
  music->setValue(c.value);
  window->volumeMusicSliderCallback(music);
  EXPECT_EQ(g_nVolumeSfx, c.volume);
  EXPECT_EQ(g_nVolumeMusic, c.volume);
  // The engine takes fractions, so a stored 73 becomes 0.73. This holds only while g_bMute is
  // false, as SetUp() leaves it.
  EXPECT_FLOAT_EQ(audio().effectsVolume(), c.volume / 100.0f);
  EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), c.volume / 100.0f);
}

// 7.35 gives 73.5 and is stored as 73; 0.99 gives 9.9 and is stored as 9, where rounding would
// give 10. The other two cases are the ends of the range.
INSTANTIATE_TEST_SUITE_P(Values, SettingsSliders,
                         ::testing::Values(SliderCase{7.35f, 73}, SliderCase{0.0f, 0}, SliderCase{10.0f, 100},
                                           SliderCase{0.99f, 9}));

TEST_F(SettingsOverMenu, DraggingTheEffectsSliderChangesTheVolumeAtOnce) {
  engine::Slider* sfx = windowSlider(CSceneSettings::kTagSfxSlider);
  const engine::Size size = sfx->getContentSize();
  // The drag starts at half the width, where the knob stands for the starting value 5 of 10.
  const engine::Vec2 from = sfx->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height / 2));
  const engine::Vec2 to = sfx->convertToWorldSpace(engine::Vec2(size.width * 0.9f, size.height / 2));
  h().down(0, from);
  h().move(0, to);
  h().up(0, to);
  EXPECT_GT(g_nVolumeSfx, 50);
  // The exact end value isn't fixed here; the stored volume is compared with whatever value the
  // slider reports.
  EXPECT_EQ(g_nVolumeSfx, static_cast<int>(sfx->getValue() * 10.0f));
  EXPECT_FLOAT_EQ(audio().effectsVolume(), g_nVolumeSfx / 100.0f);
  EXPECT_EQ(g_nVolumeMusic, 40);
}

TEST_F(SettingsOverMenu, MuteSilencesBothVolumesUntilItIsTurnedOffAgain) {
  // kTagMuteOff marks the item shown while sound is on, so tapping it turns mute on. Further down,
  // tapping kTagMuteOn turns mute off again.
  ASSERT_TRUE(tapCentre(h(), windowItem(CSceneSettings::kTagMuteOff)));
  EXPECT_TRUE(g_bMute);
  EXPECT_TRUE(windowItem(CSceneSettings::kTagMuteOn)->isVisible());
  EXPECT_FALSE(windowItem(CSceneSettings::kTagMuteOff)->isVisible());
  EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.0f);
  EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 0.0f);

  // A slider moved while muted stores its volume but stays silent.
  CSceneSettings* window = openWindow();
  engine::Slider* sfx = windowSlider(CSceneSettings::kTagSfxSlider);
  sfx->setValue(7.35f);
  window->volumeSfxSliderCallback(sfx);
  EXPECT_EQ(g_nVolumeSfx, 73);
  EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.0f);

  ASSERT_TRUE(tapCentre(h(), windowItem(CSceneSettings::kTagMuteOn)));
  EXPECT_FALSE(g_bMute);
  EXPECT_FALSE(windowItem(CSceneSettings::kTagMuteOn)->isVisible());
  EXPECT_TRUE(windowItem(CSceneSettings::kTagMuteOff)->isVisible());
  // Unmuting applies the stored volumes, including the 73 set during the mute, and not those in
  // force when mute began. Music still has its 40 from SetUp().
  EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.73f);
  EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 0.40f);
}

TEST_F(SettingsOverMenu, TheCloseButtonSavesTheNewVolumesAndHandsTheMenuBack) {
  // Both files are removed first, so that finding them later proves that closing the window wrote
  // them.
  std::remove(savePath(h()).c_str());
  std::remove(backupPath(h()).c_str());
  CSceneSettings* window = openWindow();
  engine::Slider* music = windowSlider(CSceneSettings::kTagMusicSlider);
  music->setValue(2.5f);
  window->volumeMusicSliderCallback(music);
  EXPECT_FALSE(fileExists(savePath(h())));  // nothing written before closing

  ASSERT_TRUE(tapCentre(h(), windowItem(CSceneSettings::kTagClose)));
  // The tap only raises this flag. The window leaves the scene in later frames, which
  // expectMenuBack() runs.
  EXPECT_TRUE(CSceneSettings::s_bTimeToRemoveScene);
  expectMenuBack();
  EXPECT_TRUE(fileExists(backupPath(h())));
  // Cleared in memory, so that the 25 below (2.5 times ten) can only come from the file.
  g_nVolumeMusic = 0;
  ASSERT_TRUE(CSettings().LoadBinary("pogwump.dat"));
  EXPECT_EQ(g_nVolumeMusic, 25);
}

TEST_F(SettingsOverMenu, TheBackKeyClosesTheWindowNotTheApp) {
  std::remove(savePath(h()).c_str());
  // The first press must go to the window alone; if it reached the menu as well, the app would
  // end.
  ASSERT_TRUE(h().back());
  expectMenuBack();
  EXPECT_TRUE(fileExists(savePath(h())));
  EXPECT_FALSE(engine::Director::get().isEnded());
  // The menu has its key back: the next press ends the app.
  ASSERT_TRUE(h().back());
  h().step(kMenuFrame);
  EXPECT_TRUE(engine::Director::get().isEnded());
}

TEST_F(SettingsOverMenu, OpensAgainAfterClosing) {
  ASSERT_TRUE(tapCentre(h(), windowItem(CSceneSettings::kTagClose)));
  expectMenuBack();
  ASSERT_TRUE(s_.tapItem(kMenuTagSettings));
  ASSERT_TRUE(s_.runUntilMenuState(CSceneMenu::kStateSettings, 0.5f));
  EXPECT_NE(openWindow(), nullptr);
  // The flag is static and so shared by successive windows. It must be down again while the new
  // one is open.
  EXPECT_FALSE(CSceneSettings::s_bTimeToRemoveScene);
  EXPECT_NE(windowItem(CSceneSettings::kTagCredits), nullptr);
}
