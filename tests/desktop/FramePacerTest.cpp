// The desktop loop's frame waits keep 60 frames a second on average, whatever
// the frames cost, and never burst to catch up after a stall.
#include <gtest/gtest.h>

#include "platform/desktop/FramePacer.h"

namespace {

constexpr double kInterval = 1.0 / 60;

// Runs `frames` frames that each cost `cost` seconds; returns the frames' rate.
double RateWithFramesCosting(double cost, int frames) {
  FramePacer pacer(kInterval);
  double now = 0;
  const double start = now;
  for (int i = 0; i < frames; ++i) {
    now += cost;
    now += pacer.waitFrom(now);
  }
  return frames / (now - start);
}

TEST(FramePacer, AveragesExactlySixtyFramesASecond) {
  // A wait truncated to whole milliseconds gave 16 ms frames: 62.5 a second.
  for (double cost : {0.0, 0.0003, 0.0049, 0.0121, 0.0166}) {
    EXPECT_NEAR(RateWithFramesCosting(cost, 6000), 60.0, 0.02) << "frames costing " << cost << " s";
  }
}

TEST(FramePacer, AStallStartsANewGridInsteadOfABurst) {
  FramePacer pacer(kInterval);
  double now = 0;
  now += pacer.waitFrom(now);
  now += 0.5;  // half a second lost (a window drag)
  EXPECT_DOUBLE_EQ(pacer.waitFrom(now), 0.0);
  EXPECT_NEAR(pacer.waitFrom(now), kInterval, 1e-12) << "the next frame waits a whole interval again";
}

}  // namespace
