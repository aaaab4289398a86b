#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "desktop/SdlFixture.h"
#include "platform/desktop/MixerAudio.h"
#include "support/TempDir.h"

namespace {

// A short 16-bit mono PCM WAV: a square wave, quiet unless asked otherwise.
std::string wavBytes(int samples, int amplitude = 2000, int period = 50) {
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  const uint32_t rate = 22050, dataSize = uint32_t(samples) * 2;
  std::string out = "RIFF" + u32(36 + dataSize) + "WAVE";
  out += "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
  out += "data" + u32(dataSize);
  for (int i = 0; i < samples; ++i) out += u16(uint16_t((i / period) % 2 ? amplitude : -amplitude));
  return out;
}

// The dummy audio driver mixes without a device.
class MixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktoptest::useHeadlessDrivers();
    ASSERT_EQ(SDL_Init(0), 0);
    beep = dir.write("beep.wav", wavBytes(2205));
    hum = dir.write("hum.wav", wavBytes(4410));
  }
  void TearDown() override {
    audio.shutdown();
    SDL_Quit();
  }

  testsupport::TempDir dir;
  std::string beep, hum;
  MixerAudio audio;
};

TEST_F(MixerAudioTest, AStaleIdNeverStopsTheNewerSoundOnItsChannel) {
  ASSERT_TRUE(audio.open(1));  // one channel: every sound reuses it
  ASSERT_TRUE(audio.playEffect(1, beep, true));
  EXPECT_EQ(audio.channelOf(1), 0);
  // The only channel is busy: the next sound cannot start.
  EXPECT_FALSE(audio.playEffect(2, hum, false));

  audio.stopEffect(1);
  EXPECT_EQ(audio.channelOf(1), -1);
  ASSERT_TRUE(audio.playEffect(3, hum, true));
  ASSERT_EQ(audio.channelOf(3), 0);

  audio.stopEffect(1);  // stale: its channel now plays sound 3
  EXPECT_EQ(audio.channelOf(3), 0);
  EXPECT_TRUE(Mix_Playing(0));
  audio.stopEffect(3);
  EXPECT_FALSE(Mix_Playing(0));
}

TEST_F(MixerAudioTest, MissingFilesFailAndUnloadStopsTheSound) {
  ASSERT_TRUE(audio.open());
  EXPECT_FALSE(audio.playEffect(1, dir.file("missing.wav"), false));
  EXPECT_FALSE(audio.playEffect(2, dir.file("missing.wav"), false));  // remembered, still false
  audio.playMusic(dir.file("missing.ogg"), true);
  EXPECT_FALSE(audio.musicActive());

  audio.preloadEffect(hum);
  ASSERT_TRUE(audio.playEffect(3, hum, true));
  audio.unloadEffect(hum);
  EXPECT_EQ(audio.channelOf(3), -1);
}

TEST_F(MixerAudioTest, MusicPausesResumesAndStops) {
  ASSERT_TRUE(audio.open());
  audio.preloadMusic(hum);
  audio.playMusic(hum, true);
  EXPECT_TRUE(audio.musicActive());
  audio.pauseMusic();
  EXPECT_TRUE(Mix_PausedMusic());
  audio.resumeMusic();
  EXPECT_FALSE(Mix_PausedMusic());
  audio.stopMusic(true);
  EXPECT_FALSE(audio.musicActive());
  // Released data loads again on the next play.
  audio.playMusic(hum, false);
  EXPECT_TRUE(audio.musicActive());
}

// The format comes from the bytes: placeholder music named .ogg holds WAV data.
TEST_F(MixerAudioTest, MusicFormatIsReadFromTheContentNotTheName) {
  ASSERT_TRUE(audio.open());
  const std::string track = dir.write("loop.ogg", wavBytes(4410));
  audio.playMusic(track, true);
  EXPECT_TRUE(audio.musicActive());
}

TEST_F(MixerAudioTest, VolumesApplyToPlayingSoundsAndMuteKeepsThem) {
  ASSERT_TRUE(audio.open(4));
  ASSERT_TRUE(audio.playEffect(1, hum, true));
  audio.setEffectsVolume(0.5f);
  audio.setMusicVolume(0.3f);
  EXPECT_EQ(Mix_Volume(0, -1), 64);
  EXPECT_EQ(Mix_VolumeMusic(-1), 38);

  audio.setMuted(true);
  EXPECT_EQ(Mix_Volume(0, -1), 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  EXPECT_EQ(audio.channelOf(1), 0);  // still playing, silently
  audio.setMuted(false);
  EXPECT_EQ(Mix_Volume(0, -1), 64);
  EXPECT_EQ(Mix_VolumeMusic(-1), 38);
}

TEST(MixerAudioClosed, WithoutADeviceEverythingIsANoOp) {
  MixerAudio audio;  // never opened
  EXPECT_FALSE(audio.playEffect(1, "/nowhere.wav", false));
  audio.stopEffect(1);
  audio.playMusic("/nowhere.ogg", true);
  EXPECT_FALSE(audio.musicActive());
  audio.setEffectsVolume(0.2f);
  audio.shutdown();
}

}  // namespace

// The disk driver writes what the mixer hands the device: the finished mix.
TEST(MixerAudioMix, EightLoudEffectsAtOnceStayUnderFullScale) {
  testsupport::TempDir dir;
  const std::string raw = dir.file("mix.raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  ASSERT_EQ(SDL_Init(0), 0);
  // Full-scale square waves of different periods, so the peaks meet unevenly.
  MixerAudio audio;
  ASSERT_TRUE(audio.open());
  for (unsigned id = 1; id <= 8; ++id)
    ASSERT_TRUE(audio.playEffect(id, dir.write("e" + std::to_string(id) + ".wav", wavBytes(11025, 32767, 20 + int(id) * 7)), false));
  SDL_Delay(400);
  audio.shutdown();
  SDL_Quit();

  const std::string bytes = testsupport::TempDir::read(raw);
  ASSERT_GT(bytes.size(), 4096u);
  float peak = 0;
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    float v;
    std::memcpy(&v, bytes.data() + i, 4);
    peak = std::max(peak, std::fabs(v));
  }
  EXPECT_LE(peak, MixLimiter::kCeiling * 1.0001f);
  EXPECT_GT(peak, 0.5f);
}
