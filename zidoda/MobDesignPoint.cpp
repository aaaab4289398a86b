/*
 * Rounds each scaled axis to a whole unit before flipping y, which matches where
 * MobSetNodePosAnchor places a node.
 */
#include "zidoda/MobDesignPoint.h"

#include "zidoda/MobLayout.h"

using namespace ZidOda;

engine::Vec2 MobDesignPoint(int x, int y) {
  return engine::Vec2(static_cast<float>(MobScaleCoord(static_cast<float>(x), g_fPosScaleX)),
                      static_cast<float>(g_nHeight - MobScaleCoord(static_cast<float>(y), g_fPosScaleY)));
}
