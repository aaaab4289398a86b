/*
 * Keeps the music state, both volumes, the effect ids and the effect keys on the engine's side,
 * and passes the sound work to the installed backend. Calls that need a backend return early
 * without one, but volumes are stored anyway and setBackend hands them over. Effects started by
 * name and by key meet in startEffect, which gives out the ids.
 */
#include "engine/AudioEngine.h"

#include <algorithm>

#include "engine/AudioBackend.h"
#include "engine/FileUtils.h"

namespace engine {

namespace {

// 1.7 becomes 1 and -0.2 becomes 0.
float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }

std::string resolve(const std::string& name) { return FileUtils::instance().fullPath(name); }

}  // namespace

AudioEngine& AudioEngine::instance() {
  static AudioEngine audio;
  return audio;
}

void AudioEngine::setBackend(AudioBackend* backend) {
  backend_ = backend;
  // The new backend has not been asked to play anything, so a state left from the previous one
  // would let resume or pause reach a track it does not have.
  music_ = Music::Stopped;
  if (backend_) {
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
  }
}

void AudioEngine::preloadBackgroundMusic(const std::string& name) {
  if (backend_ && !name.empty()) backend_->preloadMusic(resolve(name));
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
  if (!backend_ || name.empty()) return;
  backend_->playMusic(resolve(name), loop);
  // Records the request; nothing here moves it on when an unlooped track runs out, which is why
  // isBackgroundMusicPlaying also asks the backend.
  music_ = Music::Playing;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
  if (!backend_) return;
  backend_->stopMusic(releaseData);
  music_ = Music::Stopped;
}

void AudioEngine::pauseBackgroundMusic() {
  if (!backend_ || music_ != Music::Playing) return;
  backend_->pauseMusic();
  music_ = Music::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
  // Music that was stopped cannot be resumed, only music that was paused.
  if (!backend_ || music_ != Music::Paused) return;
  backend_->resumeMusic();
  music_ = Music::Playing;
}

bool AudioEngine::isBackgroundMusicPlaying() const {
  return backend_ && music_ == Music::Playing && backend_->musicActive();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  if (backend_) backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& name) {
  if (backend_ && !name.empty()) backend_->preloadEffect(resolve(name));
}

void AudioEngine::unloadEffect(const std::string& name) {
  if (backend_ && !name.empty()) backend_->unloadEffect(resolve(name));
}

unsigned AudioEngine::playEffect(const std::string& name, bool loop) {
  if (!backend_ || name.empty()) return 0;
  return startEffect(resolve(name), loop);
}

// Compares resolved paths, so two names leading to the same file share a key. The third distinct
// path lands at index 2 and gets key 3. Works without a backend, and keys stay valid across
// setBackend and end.
AudioEngine::EffectKey AudioEngine::internEffect(const std::string& name) {
  if (name.empty()) return 0;
  const std::string full = resolve(name);
  for (size_t i = 0; i < interned_.size(); ++i)
    if (interned_[i] == full) return static_cast<EffectKey>(i + 1);
  interned_.push_back(full);
  return static_cast<EffectKey>(interned_.size());
}

unsigned AudioEngine::playEffect(EffectKey key, bool loop) {
  // Key 0 must be refused before the subtraction below, where it would wrap. Keys beyond the
  // table, such as those kept across a reset, start nothing.
  if (!backend_ || key == 0 || key > interned_.size()) return 0;
  return startEffect(interned_[key - 1], loop);
}

// Callers must have checked backend_. The id is used up only on success: if 7 is refused, the
// caller gets 0 and the next attempt offers 7 again.
unsigned AudioEngine::startEffect(const std::string& fullPath, bool loop) {
  const unsigned id = nextEffectId_;
  if (!backend_->playEffect(id, fullPath, loop)) return 0;
  ++nextEffectId_;
  if (nextEffectId_ == 0) nextEffectId_ = 1;  // wrapped after 4 billion sounds; 0 stays "none"
  return id;
}

void AudioEngine::stopEffect(unsigned id) {
  if (backend_ && id != 0) backend_->stopEffect(id);
}

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  if (backend_) backend_->setEffectsVolume(effectsVolume_);
}

// The backend stays installed, and so do the interned keys.
void AudioEngine::end() {
  if (backend_) backend_->shutdown();
  music_ = Music::Stopped;
}

// Also forgets the interned effects and restarts ids at 1. The backend is dropped without being
// told.
void AudioEngine::reset() { *this = AudioEngine(); }

}  // namespace engine
