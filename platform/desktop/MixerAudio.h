#pragma once

#include <SDL_stdinc.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AudioBackend.h"
#include "platform/desktop/MixLimiter.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

// Sound on SDL2_mixer. Music is streamed (one track plays at a time, loaded
// tracks are kept until released); effects are decoded once and played on
// mixer channels. Each channel remembers the id of the sound it was last given,
// so stopping an id whose channel has since been reused leaves the newer sound
// alone. Without an audio device every call is a harmless no-op and
// playEffect reports failure. The mix runs in float and passes a peak limiter
// (MixLimiter) on its way to the device, so many effects at once never clip.
class MixerAudio : public engine::AudioBackend {
 public:
  MixerAudio() = default;
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Opens the audio device. False (with the reason logged) when there is none.
  bool open(int channels = kDefaultChannels);
  bool isOpen() const { return open_; }

  // Muted: everything keeps playing at volume 0; the stored volumes return on unmute.
  void setMuted(bool muted);
  bool muted() const { return muted_; }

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

  // Channel the sound `id` is still playing on, or -1 (ended, stopped, replaced).
  int channelOf(unsigned id) const;

  static constexpr int kDefaultChannels = 32;

 private:
  Mix_Music* music(const std::string& path);
  Mix_Chunk* chunk(const std::string& path);
  void applyMusicVolume();
  void applyEffectsVolume();
  // The mixer's post-mix hook (audio thread): the finished float mix through the limiter.
  static void limitMix(void* self, Uint8* stream, int bytes);

  bool open_ = false;
  bool muted_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  // Failed loads are remembered as null so a missing file is reported once.
  std::unordered_map<std::string, Mix_Music*> tracks_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::vector<unsigned> channelIds_;  // per mixer channel: id of its latest sound
  std::unique_ptr<MixLimiter> limiter_;  // used on the audio thread only
};
