#pragma once
// Background music: one track of the sound table (0-5) loaded at a time, its index
// in g_nCurrentBackgroundMusic (-1 when none). Indices outside the table do nothing.

// Preloads the track unless it is the current one.
void BackgroundMusicLoad(int nIndex);
// While music plays, nothing (the playing track goes on, whatever nIndex is);
// otherwise loads the track if it is not the current one and plays it, looping.
void BackgroundMusicPlay(int nIndex);
// Stops playing music and frees its data; no track is current afterwards.
void BackgroundMusicUnload();
