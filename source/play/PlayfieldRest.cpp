/*
 * Flips the scaled design y against the screen height, since engine y runs up.
 */
#include "play/PlayfieldRest.h"

#include "zidoda/MobLayout.h"

engine::Vec2 GetPlayfieldRestPosition() {
  return engine::Vec2(0, static_cast<float>(ZidOda::g_nHeight -
                                            MobScaleCoord(static_cast<float>(kPlayfieldRestY), ZidOda::g_fPosScaleY)));
}
