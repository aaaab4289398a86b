#pragma once
// The whole module back to what a fresh process has, so that many sessions (test
// cases, fuzz inputs) can run one after another in one process: the application
// shut down if one runs, the service objects and the sound table freed, the three
// game managers gone with what they hold, the textures the loading kept warm
// released, every game global at its start value, and then the framework's and
// the engine's resets (zidoda/MobProcessState.h).
void ResetProcessState();
