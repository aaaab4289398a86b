// Animations restart all through play: each restart unschedules and schedules its
// sheet again. Once warmed up, that and the frame passes themselves allocate nothing.
#include <gtest/gtest.h>

#include "support/alloc/AllocationCount.h"
#include "engine/internal/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/headless/NullRenderer.h"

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

  const std::size_t before = testsupport::AllocationCount();
  for (int frame = 0; frame < 120; ++frame) {
    if (frame % 7 == 0) restartAll();
    scheduler.runPerFrame(1.0f / 60);
    scheduler.runIntervals(1.0f / 60);
  }
  EXPECT_EQ(testsupport::AllocationCount() - before, 0u);
  EXPECT_GT(ticks, 0);
  for (engine::Node* sheet : sheets) {
    scheduler.unscheduleAll(sheet);
    sheet->release();
  }
  engine::AutoreleasePool::get().drain();
}

}  // namespace
}  // namespace zibbletest

namespace zibbletest {
namespace {

// Drawing a frame walks the tree with a transform per level: no allocation either.
TEST(FrameAllocation, DrawingANestedTreeAllocatesNothing) {
  engine::Director& director = engine::Director::get();
  engine::NullRenderer backend;
  director.createView(768, 1024);
  director.setRenderBackend(&backend);
  engine::Scene* scene = engine::Scene::create();
  engine::Node* parent = scene;
  for (int level = 0; level < 12; ++level) {
    engine::Node* child = engine::Node::create();
    child->setPosition(engine::Vec2(3, 4));
    parent->addChild(child);
    parent = child;
  }
  director.runWithScene(scene);
  for (int warm = 0; warm < 3; ++warm) director.step(1.0f / 60);

  const std::size_t before = testsupport::AllocationCount();
  for (int frame = 0; frame < 60; ++frame) director.step(1.0f / 60);
  EXPECT_EQ(testsupport::AllocationCount() - before, 0u);
  director.setRenderBackend(nullptr);
}

}  // namespace
}  // namespace zibbletest

namespace zibbletest {
namespace {

// The pool's two lists trade places at each drain: a frame that pools as many
// objects as an earlier one must find room in either.
TEST(AutoreleasePoolAllocation, AFrameNoBusierThanAnEarlierOneAllocatesNothing) {
  engine::AutoreleasePool& pool = engine::AutoreleasePool::get();
  constexpr int kNodes = 40, kPerQuietFrame = 4;
  engine::Node* nodes[kNodes];
  // Made a few a frame, so neither list has held many yet.
  for (int i = 0; i < kNodes; ++i) {
    nodes[i] = engine::Node::create();
    nodes[i]->retain();
    if (i % kPerQuietFrame == kPerQuietFrame - 1) pool.drain();
  }
  auto busyFrame = [&] {
    for (engine::Node* node : nodes) {
      node->retain();
      node->autorelease();
    }
    pool.drain();
  };
  busyFrame();
  const std::size_t before = testsupport::AllocationCount();
  for (int frame = 0; frame < 4; ++frame) busyFrame();
  EXPECT_EQ(testsupport::AllocationCount() - before, 0u);
  for (engine::Node* node : nodes) node->release();
}

}  // namespace
}  // namespace zibbletest
