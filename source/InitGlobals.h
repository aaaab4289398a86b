#pragma once
// Set-up of the game's global state at launch and its tear-down at shutdown.

// Fills the globals at launch, in order: services, version texts, asset
// directories, sounds, platform values, then the saved game.
void InitGlobals();

// Deletes the process-wide service objects and clears their pointers.
void UnloadGlobals();
