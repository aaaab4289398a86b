#pragma once
// The game's sound table: 71 files addressed by index, 0-5 music loops (0 the
// menus, 1-5 the chapters), 6-70 effects (6 the button click, 9 the popup sound).
// At launch the names become full paths under g_szAppSoundDir (g_szSoundFileNames)
// and every effect is preloaded, so a sound plays with no file access.
#include "globals/Globals.h"
#include "sound/SoundId.h"

constexpr int kFirstSoundEffect = kSoundButton;

extern const char* const g_szCommonSounds[kNumSounds];

// Builds g_szSoundFileNames ("<sound dir>/<name>") and preloads the effects. A
// second call replaces the paths of the first.
void BuildSoundTable();
// Frees the paths; the table is empty again.
void FreeSoundTable();

// The full path of a table entry; null for an index outside the table or before
// the table is built.
const char* GetSoundFileName(int nIndex);

// Plays a table entry as an effect; the id of the started sound (for stopping a
// loop), 0 when none was started.
unsigned int PlaySoundEffect(int nIndex, bool bLoop = false);
