#pragma once
#include <string>
#include <vector>

namespace engine {

class AudioBackend;

// The game's audio front end: music (one track) and effects, forwarded to the
// installed AudioBackend. Without a backend every call is silent and harmless.
// Names are resolved through FileUtils. Main thread only.
class AudioEngine {
 public:
  static AudioEngine& instance();

  // Not owned; the backend must outlive its installation (set null to detach).
  void setBackend(AudioBackend* backend);
  AudioBackend* backend() const { return backend_; }

  void preloadBackgroundMusic(const std::string& name);
  void playBackgroundMusic(const std::string& name, bool loop = true);
  // Halts the track; releaseData also forgets the preloaded track.
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  // True while a track plays; paused music does not count as playing.
  bool isBackgroundMusicPlaying() const;
  void setBackgroundMusicVolume(float volume);  // clamped to 0..1
  float backgroundMusicVolume() const { return musicVolume_; }

  void preloadEffect(const std::string& name);
  void unloadEffect(const std::string& name);
  // Id of the started sound (never 0), or 0 when nothing could be started.
  unsigned playEffect(const std::string& name, bool loop = false);
  void stopEffect(unsigned id);  // 0 and stale ids do nothing

  // An effect resolved once and named by a number from then on, so playing it in
  // the middle of play builds no path (a sound table keeps the keys). Interning a
  // name again gives the same key; 0 is no effect.
  using EffectKey = unsigned;
  EffectKey internEffect(const std::string& name);
  unsigned playEffect(EffectKey key, bool loop = false);
  void setEffectsVolume(float volume);  // clamped to 0..1
  float effectsVolume() const { return effectsVolume_; }

  // Stops all sound and lets the backend free everything; volumes stay.
  void end();
  // As at process start: no backend, music stopped, both volumes 1.
  void reset();

 private:
  enum class Music { Stopped, Playing, Paused };
  AudioEngine() = default;

  unsigned startEffect(const std::string& fullPath, bool loop);

  AudioBackend* backend_ = nullptr;
  std::vector<std::string> interned_;  // full paths; key k is interned_[k - 1]
  Music music_ = Music::Stopped;
  unsigned nextEffectId_ = 1;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace engine
