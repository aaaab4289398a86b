/*
 * Plays music and effects through SDL2_mixer, with open_ guarding playback so that calls made
 * before open or after shutdown do nothing. Paths are looked up in two caches, which own the
 * loaded data until it is released. Volumes are stored first and then pushed to the mixer by the
 * apply methods, which open also calls to catch up on values set earlier. The audio thread enters
 * through limitMix, and that decides the order of steps in open and shutdown.
 */
#include "platform/desktop/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChunkSamples = 1024;

// Maps a volume from 0 to 1 onto the mixer's integer scale, where MIX_MAX_VOLUME is 128: 0.3 gives
// 38.4, rounded to 38.
int mixerVolume(float volume, bool muted) {
  return muted ? 0 : static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudio::~MixerAudio() { shutdown(); }

bool MixerAudio::open(int channels) {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SDL_Log("audio: no audio subsystem (%s); running silent", SDL_GetError());
    return false;
  }
  // Ogg support is optional: WAV plays without it.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) SDL_Log("audio: no Ogg decoder (%s)", Mix_GetError());
  // Mixed in float, where a sum past full scale is kept rather than cut off, so the
  // limiter on the finished mix can turn it down instead (SDL converts for the device).
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_F32SYS, 2, kChunkSamples, nullptr, 0) != 0) {
    // shutdown does nothing while open_ is false, so a failed open has to undo its own
    // initialisation here.
    SDL_Log("audio: cannot open the device (%s); running silent", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The mixer returns how many channels it really has. The table gets one slot for each, filled
  // with 0, the id that channelOf treats as no sound.
  channelIds_.assign(static_cast<size_t>(Mix_AllocateChannels(channels)), 0);
  int rate = 0, outputChannels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &outputChannels);
  limiter_ = std::make_unique<MixLimiter>(rate, outputChannels);
  // Set only once limiter_ exists, because the hook uses the pointer without a null check.
  Mix_SetPostMix(&MixerAudio::limitMix, this);
  open_ = true;
  applyMusicVolume();
  applyEffectsVolume();
  return true;
}

void MixerAudio::limitMix(void* self, Uint8* stream, int bytes) {
  // The byte count covers both channels: a 1024-frame stereo buffer is 8192 bytes, or 2048 floats.
  static_cast<MixerAudio*>(self)->limiter_->process(reinterpret_cast<float*>(stream),
                                                   static_cast<size_t>(bytes) / sizeof(float));
}

void MixerAudio::setMuted(bool muted) {
  muted_ = muted;
  applyMusicVolume();
  applyEffectsVolume();
}

Mix_Music* MixerAudio::music(const std::string& path) {
  auto it = tracks_.find(path);
  if (it != tracks_.end()) return it->second;
  // Loaded from a stream so the format is read from the bytes, not the name:
  // placeholder tracks named .ogg hold WAV data.
  SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
  // The 1 hands the stream over to the mixer, which closes it even when loading fails.
  Mix_Music* track = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
  if (!track) SDL_Log("audio: cannot load music '%s' (%s)", path.c_str(), Mix_GetError());
  tracks_.emplace(path, track);
  return track;
}

Mix_Chunk* MixerAudio::chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* sound = Mix_LoadWAV(path.c_str());
  if (!sound) SDL_Log("audio: cannot load effect '%s' (%s)", path.c_str(), Mix_GetError());
  chunks_.emplace(path, sound);
  return sound;
}

void MixerAudio::preloadMusic(const std::string& path) {
  if (open_) music(path);
}

void MixerAudio::playMusic(const std::string& path, bool loop) {
  if (!open_) return;
  Mix_Music* track = music(path);
  if (!track) {
    // Without this the previous track would keep playing in place of the one that failed to load.
    Mix_HaltMusic();
    return;
  }
  if (Mix_PlayMusic(track, loop ? -1 : 0) != 0) SDL_Log("audio: cannot play '%s' (%s)", path.c_str(), Mix_GetError());
}

void MixerAudio::pauseMusic() {
  if (open_) Mix_PauseMusic();
}

void MixerAudio::resumeMusic() {
  if (open_) Mix_ResumeMusic();
}

void MixerAudio::stopMusic(bool releaseData) {
  if (!open_) return;
  Mix_HaltMusic();
  if (!releaseData) return;
  for (auto& entry : tracks_) {
    if (entry.second) Mix_FreeMusic(entry.second);
  }
  // This also forgets failed loads, so the next request for such a path tries the file again.
  tracks_.clear();
}

// Paused music still counts as active, since Mix_PlayingMusic ignores the pause state.
bool MixerAudio::musicActive() const { return open_ && Mix_PlayingMusic() != 0; }

void MixerAudio::setMusicVolume(float volume) {
  musicVolume_ = volume;
  applyMusicVolume();
}

void MixerAudio::applyMusicVolume() {
  if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_, muted_));
}

void MixerAudio::preloadEffect(const std::string& path) {
  if (open_) chunk(path);
}

void MixerAudio::unloadEffect(const std::string& path) {
  auto it = chunks_.find(path);
  if (it == chunks_.end()) return;
  // Freeing a chunk halts the channels that play it.
  if (it->second) Mix_FreeChunk(it->second);
  chunks_.erase(it);
}

bool MixerAudio::playEffect(unsigned id, const std::string& path, bool loop) {
  if (!open_) return false;
  Mix_Chunk* sound = chunk(path);
  if (!sound) return false;
  // With every channel busy the effect is dropped here: the mixer would say so
  // through SDL_SetError, whose message buffer grows on the heap mid-play.
  const int available = Mix_GroupAvailable(-1);
  if (available < 0) return false;
  const int channel = Mix_PlayChannel(available, sound, loop ? -1 : 0);
  if (channel < 0 || static_cast<size_t>(channel) >= channelIds_.size()) return false;
  channelIds_[static_cast<size_t>(channel)] = id;
  return true;
}

int MixerAudio::channelOf(unsigned id) const {
  if (!open_ || id == 0) return -1;
  for (size_t ch = 0; ch < channelIds_.size(); ++ch) {
    // A slot keeps its id after the sound ends, so a match counts only while the channel is
    // playing. The search stops at the first slot with the id.
    if (channelIds_[ch] == id) return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
  }
  return -1;
}

void MixerAudio::stopEffect(unsigned id) {
  const int channel = channelOf(id);
  if (channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudio::setEffectsVolume(float volume) {
  effectsVolume_ = volume;
  applyEffectsVolume();
}

void MixerAudio::applyEffectsVolume() {
  if (open_) Mix_Volume(-1, mixerVolume(effectsVolume_, muted_));
}

void MixerAudio::shutdown() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& entry : chunks_) {
    if (entry.second) Mix_FreeChunk(entry.second);
  }
  chunks_.clear();
  for (auto& entry : tracks_) {
    if (entry.second) Mix_FreeMusic(entry.second);
  }
  tracks_.clear();
  channelIds_.clear();
  Mix_SetPostMix(nullptr, nullptr);
  // Closing the device ends the callbacks, so limiter_ can be destroyed only after this.
  Mix_CloseAudio();
  limiter_.reset();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // A later call, such as the destructor's after an explicit shutdown, now returns at the top.
  open_ = false;
}
