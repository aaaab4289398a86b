#pragma once
// The engine's sound on the page's Web Audio: every file is decoded by the
// browser (decodeAudioData) from the packed content, effects and the music track
// play through a gain each. Browsers start sound only after the player's first
// tap or key; until then everything runs silently, as on a muted device.
#include "engine/AudioBackend.h"

namespace web {

class WebAudio : public engine::AudioBackend {
 public:
  // Sets up the audio context (none: every call does nothing).
  void open(bool muted);

  void preloadMusic(const std::string& path) override;
  void playMusic(const std::string& path, bool loop) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic(bool releaseData) override;
  bool musicActive() const override;
  void setMusicVolume(float volume) override;

  void preloadEffect(const std::string& path) override;
  void unloadEffect(const std::string& path) override;
  bool playEffect(unsigned id, const std::string& path, bool loop) override;
  void stopEffect(unsigned id) override;
  void setEffectsVolume(float volume) override;

  void shutdown() override;
};

}  // namespace web
