#pragma once
// Thin framework wrappers over the engine's audio engine: one music track and
// preloaded effects. A null file name does nothing. Volumes are 0.0 to 1.0.

void MobSoundInit();
// Ends the audio engine (all sound stops and its data is freed).
void MobSoundShutdown();

void MobSoundPreloadBackgroundMusic(const char* file);
void MobSoundPlayBackgroundMusic(const char* file, bool bLoop);
void MobSoundPauseBackgroundMusic();
void MobSoundResumeBackgroundMusic();
void MobSoundStopBackgroundMusic(bool bReleaseData);
// Paused music does not count as playing.
bool MobSoundIsBackgroundMusicPlaying();

void MobSoundPreloadEffect(const char* file);
void MobSoundUnloadEffect(const char* file);
// Id of the started effect, 0 when none was started (null file included).
unsigned int MobSoundPlayEffect(const char* file, bool bLoop);
// Id 0 does nothing.
void MobSoundStopEffect(unsigned int nId);

void MobSoundSetEffectsVolume(float fVolume);
void MobSoundSetBackgroundMusicVolume(float fVolume);
