#include <gtest/gtest.h>

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/headless/RecordingAudio.h"
#include "support/TempDir.h"

using engine::AudioEngine;
using engine::RecordingAudio;
using Op = RecordingAudio::Op;

namespace {

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::instance().setResourceRoots({dir.path()});
    dir.write("assets/sounds/menu.ogg", "ogg");
    dir.write("assets/sounds/click.wav", "wav");
    audio.setBackend(&rec);
    // Drops whatever installing the backend recorded, so a test may expect an empty log.
    rec.clearLog();
  }
  void TearDown() override {
    // The recorder is a member and dies with the fixture, so the engine must let go of it here.
    audio.setBackend(nullptr);
    engine::FileUtils::instance().reset();
  }

  testsupport::TempDir dir;
  RecordingAudio rec;
  AudioEngine& audio = AudioEngine::instance();
};

TEST_F(AudioEngineTest, MusicPlaysPausesResumesAndStops) {
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.preloadBackgroundMusic("assets/sounds/menu.ogg");
  EXPECT_TRUE(rec.musicPreloaded(dir.file("assets/sounds/menu.ogg")));  // resolved to the full path
  audio.playBackgroundMusic("assets/sounds/menu.ogg");
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_TRUE(rec.log().back().flag);  // looped by default

  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());  // paused is not playing
  audio.pauseBackgroundMusic();                    // a second pause is not forwarded
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();
  EXPECT_EQ(rec.count(Op::PauseMusic), 1u);
  EXPECT_EQ(rec.count(Op::ResumeMusic), 1u);

  audio.stopBackgroundMusic(true);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_FALSE(rec.musicPreloaded("menu.ogg"));
  audio.resumeBackgroundMusic();  // nothing paused: nothing happens
  EXPECT_EQ(rec.count(Op::ResumeMusic), 1u);
}

TEST_F(AudioEngineTest, TrackThatEndsByItselfIsNoLongerPlaying) {
  audio.playBackgroundMusic("assets/sounds/menu.ogg", false);
  // The track runs out inside the backend with no stop call through the engine, so the engine's
  // answer has to follow the backend and not just its own play and stop calls.
  rec.endMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, EffectIdsStartAtOneAndStopOnlyTheirSound) {
  audio.preloadEffect("assets/sounds/click.wav");
  EXPECT_TRUE(rec.preloaded("click.wav"));
  const unsigned once = audio.playEffect("assets/sounds/click.wav");
  const unsigned fan = audio.playEffect("assets/sounds/click.wav", true);
  // Zero stands for "no sound", which is also what playEffect returns without a backend, so real
  // ids begin at 1.
  EXPECT_EQ(once, 1u);
  EXPECT_EQ(fan, 2u);
  EXPECT_EQ(rec.playCount("assets/sounds/click.wav"), 2);
  // Both sounds were started but only the second one loops, so stopping its id must bring the
  // count from 1 to 0.
  EXPECT_EQ(rec.liveLoops(), 1);
  audio.stopEffect(0);  // "none" is never forwarded
  EXPECT_EQ(rec.count(Op::StopEffect), 0u);
  audio.stopEffect(fan);
  EXPECT_EQ(rec.liveLoops(), 0);
  audio.unloadEffect("assets/sounds/click.wav");
  EXPECT_FALSE(rec.preloaded("click.wav"));
}

TEST_F(AudioEngineTest, VolumesAreClampedAndForwarded) {
  audio.setEffectsVolume(0.8f);
  // Volumes are held to 0..1: 1.7 becomes 1 here, and -1 becomes 0 below.
  audio.setBackgroundMusicVolume(1.7f);
  EXPECT_FLOAT_EQ(rec.effectsVolume(), 0.8f);
  EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 1.0f);
  audio.setEffectsVolume(-1);
  EXPECT_FLOAT_EQ(rec.effectsVolume(), 0.0f);
  // A backend installed later starts with the current volumes.
  RecordingAudio later;
  audio.setBackend(&later);
  EXPECT_FLOAT_EQ(later.effectsVolume(), 0.0f);
  EXPECT_FLOAT_EQ(later.musicVolume(), 1.0f);
}

TEST_F(AudioEngineTest, WithoutBackendOrNameNothingHappens) {
  audio.playEffect("");
  audio.playBackgroundMusic("");
  // An empty name is dropped before it reaches the backend, even though one is installed.
  EXPECT_TRUE(rec.log().empty());
  audio.setBackend(nullptr);
  EXPECT_EQ(audio.playEffect("assets/sounds/click.wav"), 0u);
  audio.playBackgroundMusic("assets/sounds/menu.ogg");
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, EndShutsTheBackendDown) {
  audio.playBackgroundMusic("assets/sounds/menu.ogg");
  audio.playEffect("assets/sounds/click.wav", true);
  audio.end();
  // Shutdown has to be the last call recorded; anything sent after it would reach a backend that
  // is already closed.
  EXPECT_EQ(rec.log().back().op, Op::Shutdown);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(rec.liveLoops(), 0);
}

}  // namespace
