// Animations restart all through play: each restart unschedules and schedules its
// sheet again. Once warmed up, that and the frame passes themselves allocate nothing.
#include <gtest/gtest.h>

#include "AllocationCount.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

namespace zibbletest {
namespace {

TEST(SchedulerAllocation, RestartingCallbacksAndRunningFramesReuseStorage) {
  engine::Scheduler scheduler;
  engine::Director::get();  // created on first use, outside the count
  engine::Node* sheets[20];
  int ticks = 0;
  for (engine::Node*& sheet : sheets) {
    sheet = engine::Node::create();
    sheet->retain();
  }
  auto restartAll = [&] {
    for (engine::Node* sheet : sheets) {
      scheduler.unschedule(sheet, "frame");
      scheduler.schedule(static_cast<engine::Object*>(sheet), "frame", [&ticks](float) { ++ticks; }, 0.05f, false);
    }
  };
  for (int warm = 0; warm < 3; ++warm) {
    restartAll();
    scheduler.runPerFrame(1.0f / 60);
    scheduler.runIntervals(1.0f / 60);
  }

  const std::size_t before = AllocationCount();
  for (int frame = 0; frame < 120; ++frame) {
    if (frame % 7 == 0) restartAll();
    scheduler.runPerFrame(1.0f / 60);
    scheduler.runIntervals(1.0f / 60);
  }
  EXPECT_EQ(AllocationCount() - before, 0u);
  EXPECT_GT(ticks, 0);
  for (engine::Node* sheet : sheets) {
    scheduler.unscheduleAll(sheet);
    sheet->release();
  }
}

}  // namespace
}  // namespace zibbletest
