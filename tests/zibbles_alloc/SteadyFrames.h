#pragma once
// The check every steady-play test makes of a whole run: each frame one second
// or more into play (the boss battle's start included) allocates nothing.
#include <gtest/gtest.h>

#include "support/FrameLog.h"

namespace zibbletest {

// The number of steady frames, each checked; allocations made by code counted
// apart (a driver's own) are left to the caller.
inline size_t ExpectSteadyFramesAllocateNothing(const bench::FrameLog& log) {
  size_t steady = 0;
  for (size_t i = 0; i < log.frames().size(); ++i) {
    const bench::FrameRecord& f = log.frames()[i];
    if (!bench::FrameLog::IsSteady(f)) continue;
    ++steady;
    EXPECT_EQ(f.allocations - f.apartAllocations, 0) << "frame " << i << " of " << bench::StateName(f.stateBefore) << ", "
                                << f.playSeconds << " s into play";
  }
  return steady;
}

}  // namespace zibbletest
