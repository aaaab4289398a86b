#pragma once
// The engine's process-wide state back to what a fresh process has: no director
// (no scene, view, schedules or backend), empty texture, frame, font and file
// lookup caches, no resource roots, the audio front end without a backend at full
// volume, no default menu font, the log on stderr, and every variable remembered
// by StartValues (in any layer) at its start value. The layers above reset their
// own objects first and end with this (zidoda/MobProcessState.h).
namespace engine {

// The engine's own objects only (director, caches, files, audio front end, menu
// font, log), leaving every StartValues variable as it is: a test or benchmark
// session starts with this, after its case may have set the game's tables.
void resetEngineObjects();

void resetProcessState();

}  // namespace engine
