/*
 * Forwards calls to the one shared audio engine and keeps no state of its own. Null file names and
 * effect id 0 are stopped here and do not reach the engine, while volumes pass through as given.
 */
#include "zidoda/MobSound.h"

#include "engine/AudioEngine.h"

namespace {

engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }

}  // namespace

// Nothing to prepare: audio() fetches the engine instance at each use.
void MobSoundInit() {}

void MobSoundShutdown() { audio().end(); }

void MobSoundPreloadBackgroundMusic(const char* file) {
  if (file) audio().preloadBackgroundMusic(file);
}

void MobSoundPlayBackgroundMusic(const char* file, bool bLoop) {
  if (file) audio().playBackgroundMusic(file, bLoop);
}

void MobSoundPauseBackgroundMusic() { audio().pauseBackgroundMusic(); }

void MobSoundResumeBackgroundMusic() { audio().resumeBackgroundMusic(); }

void MobSoundStopBackgroundMusic(bool bReleaseData) { audio().stopBackgroundMusic(bReleaseData); }

bool MobSoundIsBackgroundMusicPlaying() { return audio().isBackgroundMusicPlaying(); }

void MobSoundPreloadEffect(const char* file) {
  if (file) audio().preloadEffect(file);
}

void MobSoundUnloadEffect(const char* file) {
  if (file) audio().unloadEffect(file);
}

// The 0 for a null file can go straight to MobSoundStopEffect, which ignores it, so callers need
// not test the id.
unsigned int MobSoundPlayEffect(const char* file, bool bLoop) { return file ? audio().playEffect(file, bLoop) : 0; }

void MobSoundStopEffect(unsigned int nId) {
  if (nId != 0) audio().stopEffect(nId);
}

void MobSoundSetEffectsVolume(float fVolume) { audio().setEffectsVolume(fVolume); }

void MobSoundSetBackgroundMusicVolume(float fVolume) { audio().setBackgroundMusicVolume(fVolume); }
