/*
 * Checks the background music calls against a recording audio engine. Load preloads a track and
 * makes it current, play starts it looping and loads it first if it is not current, and unload
 * stops it and sets g_nCurrentBackgroundMusic back to -1. While a track plays, play leaves it
 * alone, so a change of track needs an unload first. The tests read the outcome from that global
 * and from the engine's log.
 */
#include <gtest/gtest.h>

#include "sound/BackgroundMusic.h"
#include "globals/Globals.h"
#include "sound/SoundTable.h"
#include "engine/AudioEngine.h"
#include "engine/headless/RecordingAudio.h"
#include "support/Harness.h"

using engine::RecordingAudio;

namespace {

class BackgroundMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directories come first, as the table's paths are built from them; clearing the log lets
    // the counts start at zero.
    FillAssetDirectories();
    BuildSoundTable();
    h.audio().clearLog();
  }

  size_t count(RecordingAudio::Op op) const { return audio().count(op); }
  const RecordingAudio& audio() const { return const_cast<testsupport::Harness&>(h).audio(); }

  testsupport::Harness h;
};

TEST_F(BackgroundMusicTest, PlayWhileATrackPlaysKeepsThatTrack) {
  BackgroundMusicLoad(0);
  BackgroundMusicPlay(0);
  EXPECT_EQ(audio().music(), "assets/sounds/pw_menu_loop.ogg");
  // The meaning of flag depends on the logged operation: looping for a play, release of the data
  // for a stop.
  EXPECT_TRUE(audio().log().back().flag);  // looping
  EXPECT_EQ(g_nCurrentBackgroundMusic, 0);

  // Asking for track 3 here neither preloads it nor changes the current index, so the count of
  // plays stays at 1.
  BackgroundMusicPlay(3);
  EXPECT_EQ(audio().music(), "assets/sounds/pw_menu_loop.ogg");
  EXPECT_EQ(g_nCurrentBackgroundMusic, 0);
  EXPECT_EQ(count(RecordingAudio::Op::PlayMusic), 1u);
  EXPECT_FALSE(audio().musicPreloaded("pw_game_loop_3.ogg"));

  // Only unload, then play, changes the track (what the game scene does).
  BackgroundMusicUnload();
  EXPECT_EQ(g_nCurrentBackgroundMusic, -1);
  EXPECT_EQ(audio().music(), "");
  BackgroundMusicLoad(3);
  BackgroundMusicPlay(3);
  EXPECT_EQ(audio().music(), "assets/sounds/pw_game_loop_3.ogg");
  EXPECT_EQ(g_nCurrentBackgroundMusic, 3);
  EXPECT_EQ(count(RecordingAudio::Op::PreloadMusic), 2u);  // 0 and 3, once each
}

TEST_F(BackgroundMusicTest, LoadOfTheCurrentTrackDoesNotPreloadAgain) {
  BackgroundMusicLoad(1);
  BackgroundMusicLoad(1);
  EXPECT_EQ(count(RecordingAudio::Op::PreloadMusic), 1u);
  BackgroundMusicPlay(1);  // already current: played without another preload
  EXPECT_EQ(count(RecordingAudio::Op::PreloadMusic), 1u);
  EXPECT_TRUE(audio().musicPlaying());

  BackgroundMusicUnload();
  BackgroundMusicPlay(2);  // not current: loaded, then played
  EXPECT_EQ(g_nCurrentBackgroundMusic, 2);
  EXPECT_TRUE(audio().musicPreloaded("pw_game_loop_2.ogg"));
  EXPECT_EQ(audio().music(), "assets/sounds/pw_game_loop_2.ogg");
}

TEST_F(BackgroundMusicTest, UnloadStopsAndReleasesAndIsHarmlessWithNothingLoaded) {
  BackgroundMusicUnload();
  EXPECT_EQ(g_nCurrentBackgroundMusic, -1);
  EXPECT_EQ(count(RecordingAudio::Op::StopMusic), 0u);

  BackgroundMusicPlay(0);
  BackgroundMusicUnload();
  ASSERT_EQ(count(RecordingAudio::Op::StopMusic), 1u);
  EXPECT_TRUE(audio().log().back().flag);  // its data released
  EXPECT_FALSE(audio().musicPreloaded("pw_menu_loop.ogg"));
  EXPECT_FALSE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
  // With -1 already current, a second unload sends no stop to the engine.
  BackgroundMusicUnload();
  EXPECT_EQ(count(RecordingAudio::Op::StopMusic), 1u);
  EXPECT_EQ(g_nCurrentBackgroundMusic, -1);
}

TEST_F(BackgroundMusicTest, IndicesOutsideTheTableDoNothing) {
  // 71 is the first index past the table's end, and -1 is not tried because it stands for no
  // current track. The empty log shows that a bad index is turned away before the engine is
  // called.
  for (int bad : {-2, 71}) {
    BackgroundMusicLoad(bad);
    BackgroundMusicPlay(bad);
  }
  EXPECT_TRUE(audio().log().empty());
  EXPECT_EQ(g_nCurrentBackgroundMusic, -1);
}

}  // namespace
