#include <gtest/gtest.h>

#include "engine/internal/AutoreleasePool.h"
#include "engine/Object.h"

namespace {

struct Counted : engine::Object {
  explicit Counted(int* d) : destroyed(d) {}
  ~Counted() override { ++*destroyed; }
  bool init() { return true; }
  int* destroyed;
};

struct FailsInit : engine::Object {
  bool init() { return false; }
};

TEST(ObjectTest, PoolReleasesAtDrainUnlessRetained) {
  int destroyed = 0;
  auto* kept = new Counted(&destroyed);
  auto* dropped = new Counted(&destroyed);
  kept->autorelease();
  dropped->autorelease();
  kept->retain();
  EXPECT_EQ(destroyed, 0);
  engine::AutoreleasePool::get().drain();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(kept->refCount(), 1);
  kept->release();
  EXPECT_EQ(destroyed, 2);
}

TEST(ObjectTest, NeverRetainedObjectMayBeDeleted) {
  EXPECT_EQ(engine::makeAutoreleased<FailsInit>(), nullptr);
  int destroyed = 0;
  delete new Counted(&destroyed);
  EXPECT_EQ(destroyed, 1);
}

TEST(ObjectTest, ObjectDeletedWhilePooledLeavesThePool) {
  int destroyed = 0;
  auto* a = new Counted(&destroyed);
  a->autorelease();
  delete a;  // someone broke the rules; the drain must not touch it again
  EXPECT_FALSE(engine::AutoreleasePool::get().contains(a));
  engine::AutoreleasePool::get().drain();
  EXPECT_EQ(destroyed, 1);
}

// A destructor that autoreleases something else (a node dropping a child it made)
// defers that object to the next drain instead of corrupting the current one.
TEST(ObjectTest, AutoreleaseDuringDrainWaitsForNextDrain) {
  int destroyed = 0;
  struct Chain : engine::Object {
    Chain(engine::Object* n) : next(n) {}
    ~Chain() override { next->autorelease(); }
    engine::Object* next;
  };
  auto* tail = new Counted(&destroyed);
  (new Chain(tail))->autorelease();
  engine::AutoreleasePool::get().drain();
  EXPECT_EQ(destroyed, 0);
  engine::AutoreleasePool::get().drain();
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
