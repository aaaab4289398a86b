/*
 * Feeds one clock a run of absolute times in nanoseconds and checks the step in seconds that each
 * tick returns. The rows depend on their order, as each is measured from the one before:
 * 1'116'666'667 after 1'016'666'667 gives 0.1.
 */
#include "platform/android/FrameClock.h"

#include <gtest/gtest.h>

TEST(FrameClock, StepsAreTheTimeBetweenTicksFromZeroAfterAResetAndClamped) {
  const struct {
    const char* what;
    long long nanos;
    bool resetBefore;
    float want;
  } ticks[] = {
      {"first tick", 1'000'000'000, false, 0.0f},
      {"a 60 Hz frame", 1'016'666'667, false, 1.0f / 60},
      {"a slow frame", 1'116'666'667, false, 0.1f},
      {"a stall", 9'000'000'000, false, FrameClock::kMaxDt},
      {"a clock going back", 8'000'000'000, false, 0.0f},
      {"the frame after it", 8'020'000'000, false, 0.02f},
      {"after a reset", 60'000'000'000, true, 0.0f},
      {"then on", 60'010'000'000, false, 0.01f},
  };
  FrameClock clock;
  for (const auto& t : ticks) {
    if (t.resetBefore) clock.reset();
    EXPECT_NEAR(clock.tick(t.nanos), t.want, 1e-6) << t.what;
  }
}
