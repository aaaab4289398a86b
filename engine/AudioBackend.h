#pragma once
#include <string>

namespace engine {

// What AudioEngine asks of a sound system (desktop mixer, headless recorder).
// Contract:
// - Paths are full paths, already resolved by FileUtils.
// - One music track at a time. playMusic replaces whatever track was playing.
//   pauseMusic/resumeMusic are only called while a track is playing/paused.
// - Effect ids are chosen by AudioEngine, start at 1 and are never reused in a
//   run; the backend maps an id to whatever it plays on (e.g. channel plus a
//   generation), so stopping a stale id never stops a newer sound. Stopping an
//   id that already ended does nothing.
// - Volumes are 0.0 .. 1.0 (already clamped). The effects volume applies to
//   effects that are playing as well as to later ones.
// - All calls come from the main thread.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual void preloadMusic(const std::string& path) = 0;
  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  // Halts the track; with releaseData the decoded/streamed data is dropped too.
  virtual void stopMusic(bool releaseData) = 0;
  // False once a track has ended by itself (a track played without loop).
  virtual bool musicActive() const = 0;
  virtual void setMusicVolume(float volume) = 0;

  // Decode and keep an effect so a later play has no file access.
  virtual void preloadEffect(const std::string& path) = 0;
  virtual void unloadEffect(const std::string& path) = 0;
  // Returns false when the sound cannot be started (missing file, no channel).
  virtual bool playEffect(unsigned id, const std::string& path, bool loop) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void setEffectsVolume(float volume) = 0;

  // Stops everything and frees all sound data; the engine is ending.
  virtual void shutdown() = 0;
};

}  // namespace engine
