/*
 * Feeds one clock a table of timestamps in order and compares the step each tick returns, so a
 * row's result depends on the time left by the row before it.
 */
#include "engine/FrameClock.h"

#include <gtest/gtest.h>

using engine::FrameClock;

TEST(FrameClock, StepsAreTheTimeBetweenTicksFromZeroAfterAResetAndClamped) {
  const struct {
    const char* what;
    double seconds;
    bool resetBefore;
    float want;
  } ticks[] = {
      {"first tick", 1.0, false, 0.0f},
      {"a 60 Hz frame", 1.016666667, false, 1.0f / 60},
      {"a slow frame", 1.116666667, false, 0.1f},
      {"a stall", 9.0, false, FrameClock::kMaxDt},
      {"a clock going back", 8.0, false, 0.0f},
      {"the frame after it", 8.02, false, 0.02f},
      {"after a reset", 60.0, true, 0.0f},
      {"then on", 60.01, false, 0.01f},
  };
  FrameClock clock;
  for (const auto& t : ticks) {
    // Going from 8.02 to 60.0 would otherwise give kMaxDt, as the stall does; the reset makes it
    // 0.
    if (t.resetBefore) clock.reset();
    EXPECT_NEAR(clock.tick(t.seconds), t.want, 1e-6) << t.what;
  }
}
