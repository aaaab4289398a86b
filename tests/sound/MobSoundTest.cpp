/*
 * Drives the thin sound wrappers and reads the effect of each on the recording audio engine. The
 * first test covers input that must never get as far as the engine, the second takes effects,
 * music, volumes and shutdown through in the order a game would use them.
 */
#include <gtest/gtest.h>

#include "engine/headless/RecordingAudio.h"
#include "support/Harness.h"
#include "zidoda/MobSound.h"

using engine::RecordingAudio;

namespace {

TEST(MobSound, NullNamesAndIdZeroDoNothing) {
  testsupport::Harness h;
  // Must come before the calls, since the final check wants a log with no entry at all.
  h.audio().clearLog();
  MobSoundInit();
  MobSoundPreloadBackgroundMusic(nullptr);
  MobSoundPlayBackgroundMusic(nullptr, true);
  MobSoundPreloadEffect(nullptr);
  MobSoundUnloadEffect(nullptr);
  // 0 is the id for no sound, which is why stopping 0 below is harmless.
  EXPECT_EQ(MobSoundPlayEffect(nullptr, false), 0u);
  MobSoundStopEffect(0);
  EXPECT_TRUE(h.audio().log().empty());
}

TEST(MobSound, WrappersReachTheAudioEngine) {
  testsupport::Harness h;
  MobSoundPreloadEffect("assets/sounds/pw_shoe_hit.ogg");
  EXPECT_TRUE(h.audio().preloaded("pw_shoe_hit.ogg"));
  // Played without a preload, and looping, so that the id can be followed until it is stopped.
  const unsigned id = MobSoundPlayEffect("assets/sounds/item_fan_loop.ogg", true);
  EXPECT_NE(id, 0u);
  EXPECT_TRUE(h.audio().looping(id));
  MobSoundStopEffect(id);
  EXPECT_FALSE(h.audio().looping(id));
  MobSoundUnloadEffect("assets/sounds/pw_shoe_hit.ogg");
  EXPECT_FALSE(h.audio().preloaded("pw_shoe_hit.ogg"));

  MobSoundPreloadBackgroundMusic("assets/sounds/pw_menu_loop.ogg");
  EXPECT_TRUE(h.audio().musicPreloaded("pw_menu_loop.ogg"));
  MobSoundPlayBackgroundMusic("assets/sounds/pw_menu_loop.ogg", true);
  EXPECT_TRUE(MobSoundIsBackgroundMusicPlaying());
  // Pausing keeps the track, so resuming needs no name.
  MobSoundPauseBackgroundMusic();
  EXPECT_FALSE(MobSoundIsBackgroundMusicPlaying());
  MobSoundResumeBackgroundMusic();
  EXPECT_TRUE(MobSoundIsBackgroundMusicPlaying());
  MobSoundStopBackgroundMusic(true);
  EXPECT_FALSE(MobSoundIsBackgroundMusicPlaying());

  MobSoundSetEffectsVolume(0.25f);
  MobSoundSetBackgroundMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(h.audio().effectsVolume(), 0.25f);
  EXPECT_FLOAT_EQ(h.audio().musicVolume(), 0.5f);

  MobSoundShutdown();
  EXPECT_EQ(h.audio().count(RecordingAudio::Op::Shutdown), 1u);
}

}  // namespace
