/*
 * Subtracts the timestamps as integers, which keeps their precision, then returns the clamped gap
 * in seconds.
 */
#include "platform/android/FrameClock.h"

#include <algorithm>

float FrameClock::tick(long long nowNanos) {
  const float dt = valid_ ? static_cast<float>(static_cast<double>(nowNanos - last_) * 1e-9) : 0.0f;
  last_ = nowNanos;
  valid_ = true;
  return std::clamp(dt, 0.0f, kMaxDt);
}
