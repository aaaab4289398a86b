#pragma once
// The framework's process-wide state back to what a fresh process has: the HTTP
// client stopped and gone, the frame-list and animation managers gone with their
// textures, no platform services or ad networks installed, no queued ad events,
// no reserved file names, the log file closed, and then the engine's reset
// (engine/ProcessState.h), which puts every remembered global (layout, asset
// directories, cached paths, log switches, random state, ...) back at its start
// value. The game's reset ends with this one.
void MobResetProcessState();
