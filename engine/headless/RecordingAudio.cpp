/*
 * Turns each backend call into a log entry and updates a small model of the player: current track,
 * pause and end flags, volumes, preloaded paths and running loops. Play counts are computed from
 * the log, while the other queries about music, preloads and loops read the model. Clearing the
 * log therefore resets the counts but leaves the model as it was.
 */
#include "engine/headless/RecordingAudio.h"

#include <algorithm>

namespace engine {

void RecordingAudio::add(Op op, const std::string& path, bool flag, unsigned id, float value) {
  log_.push_back(Entry{op, path, flag, id, value});
}

bool RecordingAudio::matches(const std::string& full, const std::string& query) {
  if (full == query) return true;
  // The size test comes first so the index cannot wrap below zero. For "assets/sounds/a.wav" and
  // "a.wav" it looks at index 19 - 5 - 1 = 13, the slash; "box.wav" does not match "x.wav".
  return full.size() > query.size() && full[full.size() - query.size() - 1] == '/' &&
         full.compare(full.size() - query.size(), query.size(), query) == 0;
}

void RecordingAudio::preloadMusic(const std::string& path) {
  add(Op::PreloadMusic, path);
  musicData_.insert(path);
}

void RecordingAudio::playMusic(const std::string& path, bool loop) {
  add(Op::PlayMusic, path, loop);
  // A new track replaces the old one and starts unpaused, whatever state the last one was left in.
  // It is not added to the preloaded set.
  music_ = path;
  musicEnded_ = false;
  musicPaused_ = false;
}

void RecordingAudio::pauseMusic() {
  add(Op::PauseMusic);
  musicPaused_ = true;
}

void RecordingAudio::resumeMusic() {
  add(Op::ResumeMusic);
  musicPaused_ = false;
}

void RecordingAudio::stopMusic(bool releaseData) {
  // Logging and erasing both need the track name, so they come before `music_` is cleared.
  add(Op::StopMusic, music_, releaseData);
  if (releaseData) musicData_.erase(music_);
  music_.clear();
  musicPaused_ = false;
  musicEnded_ = false;
}

void RecordingAudio::setMusicVolume(float volume) {
  add(Op::MusicVolume, {}, false, 0, volume);
  musicVolume_ = volume;
}

void RecordingAudio::preloadEffect(const std::string& path) {
  add(Op::PreloadEffect, path);
  effects_.insert(path);
}

void RecordingAudio::unloadEffect(const std::string& path) {
  add(Op::UnloadEffect, path);
  effects_.erase(path);
}

bool RecordingAudio::playEffect(unsigned id, const std::string& path, bool loop) {
  add(Op::PlayEffect, path, loop, id);
  // Only loops are tracked; a one-shot effect leaves just its log entry.
  if (loop) liveLoops_.insert(id);
  return true;
}

void RecordingAudio::stopEffect(unsigned id) {
  add(Op::StopEffect, {}, false, id);
  liveLoops_.erase(id);
}

void RecordingAudio::setEffectsVolume(float volume) {
  add(Op::EffectsVolume, {}, false, 0, volume);
  effectsVolume_ = volume;
}

void RecordingAudio::shutdown() {
  // The log and both volumes survive a shutdown, so they can still be read afterwards.
  add(Op::Shutdown);
  music_.clear();
  musicPaused_ = false;
  musicEnded_ = false;
  effects_.clear();
  musicData_.clear();
  liveLoops_.clear();
}

size_t RecordingAudio::count(Op op) const {
  return size_t(std::count_if(log_.begin(), log_.end(), [op](const Entry& e) { return e.op == op; }));
}

int RecordingAudio::playCount(const std::string& path) const {
  return int(std::count_if(log_.begin(), log_.end(), [&](const Entry& e) {
    return e.op == Op::PlayEffect && matches(e.path, path);
  }));
}

bool RecordingAudio::preloaded(const std::string& path) const {
  return std::any_of(effects_.begin(), effects_.end(), [&](const std::string& p) { return matches(p, path); });
}

bool RecordingAudio::musicPreloaded(const std::string& path) const {
  return std::any_of(musicData_.begin(), musicData_.end(), [&](const std::string& p) { return matches(p, path); });
}

}  // namespace engine
