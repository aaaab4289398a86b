#pragma once
// Headless audio backend that plays and keeps nothing, only counts the effects
// started; for speed and for counting allocations (benchmarks, long runs), where
// the recording backend's log would be in the way.

#include "engine/AudioBackend.h"

namespace engine {

class NullAudio : public AudioBackend {
 public:
  void preloadMusic(const std::string&) override {}
  void playMusic(const std::string&, bool) override { musicActive_ = true; }
  void pauseMusic() override {}
  void resumeMusic() override {}
  void stopMusic(bool) override { musicActive_ = false; }
  bool musicActive() const override { return musicActive_; }
  void setMusicVolume(float) override {}
  void preloadEffect(const std::string&) override {}
  void unloadEffect(const std::string&) override {}
  bool playEffect(unsigned, const std::string&, bool) override {
    ++effects_;
    return true;
  }
  void stopEffect(unsigned) override {}
  void setEffectsVolume(float) override {}
  void shutdown() override { musicActive_ = false; }

  unsigned long effectsPlayed() const { return effects_; }

 private:
  bool musicActive_ = false;
  unsigned long effects_ = 0;
};

}  // namespace engine
