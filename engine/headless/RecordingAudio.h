#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

// Headless audio: plays nothing, keeps an ordered log of every call and the
// state a real mixer would have, for tests to read.
// Path queries take a full path or any trailing part of it after a '/'
// ("ui_generic_btn.wav", "assets/sounds/ui_generic_btn.wav").
class RecordingAudio : public AudioBackend {
 public:
  enum class Op {
    PreloadMusic, PlayMusic, PauseMusic, ResumeMusic, StopMusic, MusicVolume,
    PreloadEffect, UnloadEffect, PlayEffect, StopEffect, EffectsVolume, Shutdown
  };
  struct Entry {
    Op op;
    std::string path;  // music / effect calls with a path
    bool flag = false;  // loop for plays, releaseData for StopMusic
    unsigned id = 0;    // effect id for PlayEffect / StopEffect
    float value = 0;    // volumes
  };

  // AudioBackend
  void preloadMusic(const std::string& path) override;
  void playMusic(const std::string& path, bool loop) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic(bool releaseData) override;
  bool musicActive() const override { return !music_.empty() && !musicEnded_; }
  void setMusicVolume(float volume) override;
  void preloadEffect(const std::string& path) override;
  void unloadEffect(const std::string& path) override;
  bool playEffect(unsigned id, const std::string& path, bool loop) override;
  void stopEffect(unsigned id) override;
  void setEffectsVolume(float volume) override;
  void shutdown() override;

  // Test controls: the current track runs out (as a non-looped track would).
  void endMusic() { musicEnded_ = true; }

  // What happened.
  const std::vector<Entry>& log() const { return log_; }
  void clearLog() { log_.clear(); }
  size_t count(Op op) const;
  // Current track (full path), empty when none is loaded into the player.
  const std::string& music() const { return music_; }
  bool musicPlaying() const { return musicActive() && !musicPaused_; }
  bool musicPaused() const { return musicPaused_; }
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }
  bool played(const std::string& path) const { return playCount(path) > 0; }
  int playCount(const std::string& path) const;
  bool preloaded(const std::string& path) const;
  bool musicPreloaded(const std::string& path) const;
  // Looping effects started and not stopped.
  int liveLoops() const { return int(liveLoops_.size()); }
  bool looping(unsigned id) const { return liveLoops_.count(id) > 0; }

 private:
  static bool matches(const std::string& full, const std::string& query);
  void add(Op op, const std::string& path = {}, bool flag = false, unsigned id = 0, float value = 0);

  std::vector<Entry> log_;
  std::string music_;
  bool musicEnded_ = false;
  bool musicPaused_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  std::set<std::string> effects_;  // preloaded effects
  std::set<std::string> musicData_;  // preloaded tracks
  std::set<unsigned> liveLoops_;
};

}  // namespace engine
