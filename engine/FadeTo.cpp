/*
 * Moves a target's opacity linearly from the value read in startWithTarget, which must therefore
 * run before update.
 */
#include "engine/FadeTo.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return static_cast<FadeTo*>((new FadeTo(duration, opacity))->autorelease());
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) {
  const float value = start_ + (static_cast<float>(end_) - start_) * t;
  // Rounds instead of truncating: from 0 to 255 at t = 0.5, 127.5 becomes 128.
  getTarget()->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

}  // namespace engine
