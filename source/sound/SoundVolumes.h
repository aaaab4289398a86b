#pragma once
// The volume rule: the audio engine's effect and music volumes are the stored
// percentages (g_nVolumeSfx, g_nVolumeMusic) as fractions, or 0 when silent.

// Both engine volumes from the percentages, or both 0 when bSilent.
void SetSoundVolumes(bool bSilent);
// At start: silent when the player muted the game or another application was
// already playing audio at launch.
void ApplySoundVolumes();
// The mute switch's setting: g_bMute flips and both volumes follow it.
void ToggleMute();
