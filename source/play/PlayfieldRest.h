#pragma once
// Where the game scene's playfield layer rests during play: the design point
// (0, 405), so the chapter room fills the screen below the dash. Countdown pans,
// the screen shake and modes without an arrival all come back to it.
#include "engine/Types.h"

constexpr int kPlayfieldRestY = 405;

// (0, g_nHeight - S(405, g_fPosScaleY)) in engine space.
engine::Vec2 GetPlayfieldRestPosition();
