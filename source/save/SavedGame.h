#pragma once
// When the player's progress goes to the disk, and how it comes back at start-up.

// The save idiom: writes "pogwump.dat" and, only when that worked, refreshes its
// backup copy. True when both were written.
bool SaveSettings();

// The start-up load: "pogwump.dat", else its backup (the damaged bytes are kept
// in "error.dat"), else the defaults, which are saved at once; coins never end
// below what the keychain holds. Ends by allowing saves (g_bSafeToSaveData).
void LoadSettingsAtStartup();
