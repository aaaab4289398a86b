/*
 * Turns a fixed end point into a delta when the action starts, leaving the movement to
 * MoveBy::update.
 */
#include "engine/MoveTo.h"

#include "engine/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& end) {
  return static_cast<MoveTo*>((new MoveTo(duration, end))->autorelease());
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Needs the start_ captured by the base call: from (10, 0) to (30, 0) the delta is (20, 0).
  delta_ = end_ - start_;
}

}  // namespace engine
