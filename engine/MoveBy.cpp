/*
 * Moves a node in a straight line by setting its position from a progress value.
 */
#include "engine/MoveBy.h"

#include "engine/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  return static_cast<MoveBy*>((new MoveBy(duration, delta))->autorelease());
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

// Computed from start_ each time, so rounding does not build up: start (10, 0), delta (20, 0) and
// t 0.5 give (20, 0).
void MoveBy::update(float t) { getTarget()->setPosition(start_ + delta_ * t); }

}  // namespace engine
