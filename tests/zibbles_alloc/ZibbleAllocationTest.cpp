// Once a level is queued and on the field, the manager's tick allocates nothing:
// queue and list are fixed arrays, and moving, waiting, hovering, jumping and
// standing stunned use none.
#include "support/alloc/AllocationCount.h"
#include "ZibbleWorld.h"

namespace zibbletest {
namespace {

using ZibbleTick = ZibbleWorld;

TEST_F(ZibbleTick, AllocatesNothingOnceTheLevelIsOnTheField) {
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(zibbles->QueueZibble(eZibbleSplitter, 0));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(zibbles->QueueZibble(eZibbleSpiked, 0));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(zibbles->QueueZibble(eZibbleJumpSaucer, 0));
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(zibbles->QueueZibble(static_cast<eZibbleType>(i % 12), 1000));
  for (int i = 0; i < 10; ++i) StunnedAt(eZibbleWalker, {200.0f + 30 * i, 500});
  Run(0.5f);  // everyone with no delay is on the field
  ASSERT_EQ(zibbles->GetQueuedCount(), 0);

  const std::size_t before = testsupport::AllocationCount();
  for (int frame = 0; frame < 60; ++frame) zibbles->update(kDt);
  EXPECT_EQ(testsupport::AllocationCount() - before, 0u);

  int moving = 0;
  for (int i = 0; i < zibbles->GetZibbleCount(); ++i) {
    if (zibbles->GetZibble(i)->GetState() == CZibble::kStateMove) ++moving;
  }
  EXPECT_EQ(moving, 60) << "the ticks were spent moving them";
}

}  // namespace
}  // namespace zibbletest
