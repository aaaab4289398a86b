/*
 * Turns successive timestamps into bounded frame steps, keeping only the previous timestamp.
 */
#include "engine/FrameClock.h"

#include <algorithm>

namespace engine {

float FrameClock::tick(double nowSeconds) {
  const float dt = valid_ ? static_cast<float>(nowSeconds - last_) : 0.0f;
  // Takes the raw time even when dt is clamped: after a 2 s gap the step is 0.25 and the rest is
  // dropped, not carried over.
  last_ = nowSeconds;
  valid_ = true;
  return std::clamp(dt, 0.0f, kMaxDt);
}

}  // namespace engine
