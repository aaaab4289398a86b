#pragma once
// The heaviest play the game's fixed storage allows: the zibble list filled to
// its 512, the decal queue refilled every frame so all decals are in use, and
// every item the player could have out dropped again as soon as it ends.
#include "support/FrameLog.h"

namespace bench {

// Plays `run` (a story level, just started) to its play state, then records
// `seconds` of play at capacity, health kept full.
FrameLog PlayCapacityStress(GameRun& run, float seconds = 20.0f);

}  // namespace bench
