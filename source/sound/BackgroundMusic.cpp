/*
 * Keeps one track current through g_nCurrentBackgroundMusic: loading sets it, unloading clears it,
 * and playing loads on demand. To change tracks while music plays, unload first, because a play
 * call then does nothing.
 */
#include "sound/BackgroundMusic.h"

#include "globals/Globals.h"
#include "sound/SoundTable.h"
#include "engine/AudioEngine.h"

void BackgroundMusicLoad(int nIndex) {
  if (nIndex == g_nCurrentBackgroundMusic) return;
  const char* path = GetSoundFileName(nIndex);
  if (!path) return;
  engine::AudioEngine::instance().preloadBackgroundMusic(path);
  g_nCurrentBackgroundMusic = nIndex;
}

void BackgroundMusicPlay(int nIndex) {
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  if (audio.isBackgroundMusicPlaying()) return;
  const char* path = GetSoundFileName(nIndex);
  if (!path) return;
  if (nIndex != g_nCurrentBackgroundMusic) BackgroundMusicLoad(nIndex);
  audio.playBackgroundMusic(path, true);
}

void BackgroundMusicUnload() {
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic(true);
  // Reset even when nothing was playing, so the next load preloads again.
  g_nCurrentBackgroundMusic = -1;
}
