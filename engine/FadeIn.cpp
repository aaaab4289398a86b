/*
 * Builds an autoreleased fade whose end opacity is fixed at 255.
 */
#include "engine/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) { return static_cast<FadeIn*>((new FadeIn(duration))->autorelease()); }

}  // namespace engine
