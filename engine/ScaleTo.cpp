/*
 * Moves the target's scale linearly from the values captured at the start to the end values.
 */
#include "engine/ScaleTo.h"

#include "engine/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
  return static_cast<ScaleTo*>((new ScaleTo(duration, sx, sy))->autorelease());
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

// With a start of 1 and an end of 3, t = 0.25 gives 1 + 2 * 0.25 = 1.5.
void ScaleTo::update(float t) {
  Node* target = getTarget();
  target->setScaleX(startX_ + (endX_ - startX_) * t);
  target->setScaleY(startY_ + (endY_ - startY_) * t);
}

}  // namespace engine
