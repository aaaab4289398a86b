/*
 * Passes the stored volumes to the audio engine as fractions, 80 becoming 0.8, or zero when
 * silent. The stored values stay untouched, so unmuting restores them.
 */
#include "sound/SoundVolumes.h"

#include "globals/Globals.h"
#include "engine/AudioEngine.h"

void SetSoundVolumes(bool bSilent) {
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  audio.setEffectsVolume(bSilent ? 0.0f : g_nVolumeSfx / 100.0f);
  audio.setBackgroundMusicVolume(bSilent ? 0.0f : g_nVolumeMusic / 100.0f);
}

void ApplySoundVolumes() { SetSoundVolumes(g_bMute || g_bExternalAudioPlaying); }

void ToggleMute() {
  g_bMute = !g_bMute;
  SetSoundVolumes(g_bMute);
}
