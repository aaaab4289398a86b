#pragma once
// A point of the 768 x 1024 design space (y down from the top) in engine space:
// (S(x, g_fPosScaleX), g_nHeight - S(y, g_fPosScaleY)) with the rounding of MobScaleCoord.
#include "engine/Types.h"

engine::Vec2 MobDesignPoint(int x, int y);
