#pragma once
// Set-up of the game's global state at launch and its tear-down at shutdown.

// Fills the globals at launch, in order: services, version texts, asset
// directories, sounds, platform values, then the saved game.
void InitGlobals();

// Marks the save, its backup and the error copy as files no download may replace
// (part of InitGlobals).
void ReserveSaveFileNames();

// Deletes the process-wide service objects and clears their pointers.
void UnloadGlobals();
