// The desktop's --mode / --level / --autoplay start, headless.
#include <gtest/gtest.h>

#include "scenes/CSceneGame.h"
#include "globals/Globals.h"
#include "devtools/CAutoPlayer.h"
#include "engine/FileUtils.h"
#include "platform/desktop/DesktopStart.h"
#include "support/Harness.h"

namespace {

// Generated content alone has no level files, so a test that plays a level through must add the
// source tree itself.
testsupport::HarnessConfig configWithAssets() {
  testsupport::HarnessConfig config;
  config.resourceRoot = POGWUMP_GENERATED_ASSET_ROOT;
  return config;
}

}  // namespace

TEST(DesktopStart, AutoplayAloneWinsStoryLevelOne) {
  testsupport::Harness h(configWithAssets());
  // The source tree comes first to supply the level files; this test needs a real level that can
  // be won.
  engine::FileUtils::instance().setResourceRoots({POGWUMP_SOURCE_ROOT, POGWUMP_GENERATED_ASSET_ROOT});
  h.boot();
  DesktopOptions options;
  options.autoplay = true;
  desktop::DesktopStart start(options);
  start.AfterLaunch();
  ASSERT_NE(start.player(), nullptr);
  // The null check in the predicate covers frames in which no game scene is running. Frames of
  // 1/30 s match the game scene's clamp, so no game time is cut off within the 200 s limit.
  ASSERT_TRUE(h.runUntil(
      [] {
        const CSceneGame* game = CAutoPlayer::FindGameScene();
        return game && game->GetState() == CSceneGame::kStateLevelSummaryEnter;
      },
      200.0f, 1.0f / 30));
  EXPECT_EQ(g_eGameMode, eGameModeStory);
  // Level indices count from zero, so 0 is the player's level one.
  EXPECT_EQ(g_nGameLevel[eGameModeStory], 0);
  EXPECT_GT(g_nHealthLeft, 0);
  EXPECT_GT(start.player()->GetTaps(), 0);
  start.BeforeShutdown();
}

// Without autoplay no player may be created, and without any option no game scene may appear.
TEST(DesktopStart, ModeAndLevelChooseTheGameAndNothingElseLeavesTheModuleAlone) {
  const struct {
    int mode, level;
    eGameMode wantMode;
    int wantLevel;
  } cases[] = {
      {2, -1, eGameModeLittleOnes, 0},  // a mode alone: its first level
      {0, 9, eGameModeStory, 9},
      {1, 4, eGameModeSurvival, 0},     // a Survival run always starts at its beginning
  };
  for (const auto& c : cases) {
    // A fresh harness per case boots the module anew, so the scene found below comes from this
    // case's own start.
    testsupport::Harness h(configWithAssets());
    h.boot();
    DesktopOptions options;
    options.startMode = c.mode;
    options.startLevel = c.level;
    desktop::DesktopStart start(options);
    start.AfterLaunch();
    // The scene switch takes place in a frame; a dt of 0 lets it happen without advancing play.
    h.step(0);
    EXPECT_NE(CAutoPlayer::FindGameScene(), nullptr) << c.mode;
    EXPECT_EQ(g_eGameMode, c.wantMode);
    EXPECT_EQ(g_nGameLevel[c.wantMode], c.wantLevel);
    EXPECT_EQ(start.player(), nullptr);
  }
  testsupport::Harness h(configWithAssets());
  h.boot();
  // Braces are needed: with parentheses this line would declare a function instead of an object.
  desktop::DesktopStart start{DesktopOptions()};
  start.AfterLaunch();
  h.step(0);
  EXPECT_EQ(CAutoPlayer::FindGameScene(), nullptr);
}

// A direct start skips the loading scene, which is where the stored volumes are
// applied: the start applies them itself.
TEST(DesktopStart, DirectStartAppliesTheStoredVolumes) {
  testsupport::Harness h(configWithAssets());
  h.boot();
  // Set after boot and before AfterLaunch, which has to read them. They are percentages while the
  // audio side takes fractions, so 40 becomes 0.4 and 20 becomes 0.2; two different values also
  // show up a swap of effects and music.
  g_nVolumeSfx = 40;
  g_nVolumeMusic = 20;
  DesktopOptions options;
  options.startMode = eGameModeStory;
  desktop::DesktopStart start(options);
  start.AfterLaunch();
  h.step(0);
  EXPECT_FLOAT_EQ(h.audio().effectsVolume(), 0.4f);
  EXPECT_FLOAT_EQ(h.audio().musicVolume(), 0.2f);
}
