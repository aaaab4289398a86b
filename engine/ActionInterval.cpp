/*
 * Sums frame time into progress for update(); an action is not done before its first step.
 */
#include "engine/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::isDone() const { return advanced_ && elapsed_ >= duration_ - kTolerance; }

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  advanced_ = false;
}

void ActionInterval::step(double dt) {
  elapsed_ += dt;
  // Set before isDone() is asked, so a zero duration takes 1.0 instead of dividing by zero.
  advanced_ = true;
  // Finishing lands exactly on the end values.
  const double t = isDone() ? 1.0 : std::min(1.0, elapsed_ / duration_);
  update(static_cast<float>(t));
}

double ActionInterval::getOvershoot() const { return std::max(0.0, elapsed_ - duration_); }

}  // namespace engine
