/*
 * Builds an autoreleased fade whose end opacity is fixed at 0.
 */
#include "engine/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) { return static_cast<FadeOut*>((new FadeOut(duration))->autorelease()); }

}  // namespace engine
