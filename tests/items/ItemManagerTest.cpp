// The item manager: the level's pool, which items may be active together, the
// tap the mallet and shoe give, the hand-held stack and clearing a level.
#include "globals/Globals.h"
#include "ItemWorld.h"
#include "items/PowerUpCatalog.h"
#include "engine/LabelBMFont.h"
#include "engine/Node.h"
#include "zidoda/CMobSpriteSheet.h"

namespace itemtest {
namespace {

using ItemManager = ItemWorld;

// Counts pooled items whether they are in use or not.
int CountPooled(const CPowerUpManager* items, ePowerUpType type) {
  int count = 0;
  for (int i = 0; i < items->GetItemCount(); ++i)
    if (items->GetItem(i)->GetType() == type) ++count;
  return count;
}

TEST_F(ItemManager, ALevelPoolsNineteenItemsWithThePencilOnThePlayLayer) {
  ASSERT_EQ(items->GetItemCount(), 19);
  // The pool is checked type by type against the catalog, since a total of 19 alone could hide one
  // type too many and another too few.
  for (int type = 0; type < kNumPowerUpTypes; ++type)
    EXPECT_EQ(CountPooled(items, static_cast<ePowerUpType>(type)), g_sPowerUpCatalog[type].m_nPoolCount) << type;
  for (int i = 0; i < items->GetItemCount(); ++i) {
    const CPowerUp* item = items->GetItem(i);
    const ePowerUpType type = item->GetType();
    EXPECT_EQ(item->getParent(), type == ePowerUpPencil ? layer : root) << type;
    // Drawing order and parent are separate matters: the fan and firecracker share the pencil's
    // z-order of 3000 but hang on the root.
    const bool top = type == ePowerUpPencil || type == ePowerUpFan || type == ePowerUpFirecracker;
    EXPECT_EQ(item->getZOrder(), top ? 3000 : 0) << type;
    EXPECT_EQ(item->GetState(), CPowerUp::kStateInPool);
  }
}

TEST_F(ItemManager, OneHandItemAndOneLineItemAtATime) {
  struct Case {
    ePowerUpType first, second;
    bool bTogether;
  };
  // Each pair is tried in the order given, the first item being active when the second is asked
  // for. Mallet, knife, shoe and spray compete for the hand, pencil and fan for the line. Two gums
  // go together because the pool holds several pieces.
  const Case cases[] = {
      {ePowerUpMallet, ePowerUpKnife, false},  {ePowerUpMallet, ePowerUpShoe, false},
      {ePowerUpSpray, ePowerUpMallet, false},  {ePowerUpKnife, ePowerUpSpray, false},
      {ePowerUpPencil, ePowerUpFan, false},    {ePowerUpFan, ePowerUpPencil, false},
      {ePowerUpMallet, ePowerUpPencil, true},  {ePowerUpFan, ePowerUpKnife, true},
      {ePowerUpCamera, ePowerUpFirecracker, true}, {ePowerUpGum, ePowerUpGum, true},
  };
  for (const Case& c : cases) {
    ASSERT_NE(Drop(c.first), nullptr) << c.first;
    // The query and the activation must agree, so that an item reported as available can really be
    // dropped.
    EXPECT_EQ(items->IsPowerUpAvail(c.second), c.bTogether) << c.first << " then " << c.second;
    EXPECT_EQ(items->ActivatePowerUp(c.second, Design(200, 700)), c.bTogether) << c.first << " then " << c.second;
    // Frees both the hand and the line, or the next case would be refused because of this one.
    items->StopAll();
    EXPECT_FALSE(items->IsHandItemActive());
    EXPECT_FALSE(items->IsLineItemActive());
  }
}

TEST_F(ItemManager, FiveGumPiecesLieAtOnceTheSixthWaitsUntilOneEnds) {
  CPowerUp* first = Drop(ePowerUpGum, Design(100, 500));
  ASSERT_NE(first, nullptr);
  for (int i = 1; i < 5; ++i) ASSERT_NE(Drop(ePowerUpGum, Design(100 + 100 * i, 500)), nullptr) << i;
  EXPECT_FALSE(items->IsPowerUpAvail(ePowerUpGum));
  EXPECT_FALSE(items->ActivatePowerUp(ePowerUpGum, Design(384, 700)));

  // A zibble stepping in starts the first piece's 14 s, then it fades for 1 s.
  items->SetDelayedStart(first, false);
  // Fourteen seconds of life and one of fading make 15, so the piece must still be active at 14.9
  // s and gone by 15.2 s.
  Run(14.9f);
  EXPECT_TRUE(first->IsActive());
  ASSERT_TRUE(RunUntil([&] { return !first->IsActive(); }, 0.3f));
  EXPECT_TRUE(items->IsPowerUpAvail(ePowerUpGum));
  // The other four pieces still lie waiting with their clocks unstarted, so the only one the pool
  // can hand out is the first.
  EXPECT_EQ(Drop(ePowerUpGum, Design(384, 700)), first) << "the piece goes back to the pool";
}

TEST_F(ItemManager, MalletAndShoeGiveTheirTapForFifteenSlams) {
  struct Case {
    ePowerUpType type;
    int radius, strength;
  };
  // The shoe reaches twice as far as the mallet but hits half as hard.
  for (const Case c : {Case{ePowerUpMallet, 96, 10}, Case{ePowerUpShoe, 192, 5}}) {
    CPowerUp* item = Drop(c.type);
    ASSERT_NE(item, nullptr);
    Step();
    EXPECT_EQ(items->GetTouchRadius(), c.radius);
    EXPECT_EQ(items->GetHitStrength(), c.strength);
    ASSERT_NE(item->GetCountLabel(), nullptr);
    EXPECT_EQ(item->GetCountLabel()->getString(), "15");
    Run(20);  // uses, not seconds
    // Fourteen slams take the label from 15 to 1 and leave the item idle. The fifteenth starts the
    // outro inside updateCount itself, before another step runs.
    for (int slam = 1; slam < 15; ++slam) items->updateCount();
    EXPECT_EQ(item->GetCountLabel()->getString(), "1");
    EXPECT_EQ(item->GetState(), CPowerUp::kStateIdle);
    items->updateCount();
    EXPECT_EQ(item->GetState(), CPowerUp::kStateOutroEnter) << c.type;
    Step(2);
    EXPECT_FALSE(item->IsActive());
    EXPECT_FALSE(item->GetCountLabel()->isVisible());
    // Radius 24 and strength 1 are the bare finger's values, which must return once the item ends.
    EXPECT_EQ(items->GetTouchRadius(), 24);
    EXPECT_EQ(items->GetHitStrength(), 1);
    EXPECT_FALSE(items->IsHandItemActive());
  }
}

TEST_F(ItemManager, SlamsCountOnlyWhilePlayRuns) {
  ASSERT_TRUE(items->ActivatePowerUp(ePowerUpMallet, Design(384, 600)));
  CPowerUp* mallet = items->GetActivePowerUp(ePowerUpMallet);
  // Of the three calls to updateCount, just the middle one falls while play runs, so the final
  // count is 1.
  items->updateCount();  // dropped, the game not yet resumed
  EXPECT_EQ(mallet->GetUses(), 0);
  items->Resume();
  items->updateCount();
  items->Pause();
  items->updateCount();
  EXPECT_EQ(mallet->GetUses(), 1);
}

TEST_F(ItemManager, HandHeldItemsStackAtTheRightEdgeAndCloseGaps) {
  g_nHealthLeft = 50;
  CPowerUp* knife = Drop(ePowerUpKnife);
  ASSERT_NE(knife, nullptr);
  const float x = S(728);
  // Places are measured down from the top of the screen: the first at 150 design units, the next
  // 80 lower at 230. The label hangs 30 below its item, a distance not scaled by S.
  EXPECT_EQ(knife->getPosition(), engine::Vec2(x, kHeight - S(150)));
  EXPECT_EQ(knife->GetCountLabel()->getPosition(), engine::Vec2(x, kHeight - S(150) - 30));

  // The health boost comes first in the pool, so it takes the top place.
  CPowerUp* health = Drop(ePowerUpHealth1, Design(100, 600));
  ASSERT_NE(health, nullptr);
  // Stacking follows the pool's order, not the order of dropping, so the knife moves down for a
  // later arrival.
  EXPECT_EQ(health->getPosition(), engine::Vec2(x, kHeight - S(150)));
  EXPECT_EQ(knife->getPosition(), engine::Vec2(x, kHeight - S(230)));
  ASSERT_TRUE(RunUntil([&] { return !health->IsActive(); }, 0.5f));
  EXPECT_EQ(knife->getPosition(), engine::Vec2(x, kHeight - S(150)));
}

TEST_F(ItemManager, PlacedItemsStandWhereDroppedOrAtTheirFixedPlace) {
  EXPECT_EQ(Drop(ePowerUpCamera, Design(200, 300))->getPosition(), Design(200, 300));
  EXPECT_EQ(Drop(ePowerUpGum, Design(500, 700))->getPosition(), Design(500, 700));
  // The pencil, fan and firecracker ignore the drop point (100, 100).
  EXPECT_EQ(Drop(ePowerUpPencil, Design(100, 100))->getPosition(), Design(384, 958));
  // The pencil holds the line, so the fan could not be dropped without this.
  items->StopAll();
  EXPECT_EQ(Drop(ePowerUpFan, Design(100, 100))->getPosition(), Design(384, 924));
  EXPECT_EQ(Drop(ePowerUpFirecracker, Design(100, 100))->getPosition(), Design(384, 512));
}

TEST_F(ItemManager, APoolBeyondSixtyFourLeavesTheExtraItemUnused) {
  // Fills the pool from its 19 items up to kMaxItems. Creating a knife and adding it to the root
  // is enough for the count to rise.
  for (int i = items->GetItemCount(); i < CPowerUpManager::kMaxItems; ++i)
    root->addChild(CPowerUp::create(ePowerUpKnife));
  ASSERT_EQ(items->GetItemCount(), CPowerUpManager::kMaxItems);
  CPowerUp* extra = CPowerUp::create(ePowerUpFirecracker);
  root->addChild(extra);
  EXPECT_EQ(items->GetItemCount(), CPowerUpManager::kMaxItems);

  // This takes the pooled firecracker. If the extra one had slipped into the pool, the type would
  // still be available afterwards.
  ASSERT_NE(Drop(ePowerUpFirecracker), nullptr);
  EXPECT_FALSE(items->IsPowerUpAvail(ePowerUpFirecracker)) << "the unpooled one is never handed out";
  EXPECT_FALSE(extra->IsActive());

  // Taking one out closes the gap, keeping the pool's order.
  CPowerUp* third = items->GetItem(2);
  CPowerUp* fourth = items->GetItem(3);
  EXPECT_TRUE(items->RemovePowerUp(third));
  // Index 2 now holds what was at index 3, so code that removes items while walking the pool by
  // index must allow for the shift.
  EXPECT_EQ(items->GetItem(2), fourth);
  EXPECT_EQ(items->GetItemCount(), CPowerUpManager::kMaxItems - 1);
  // An item that never entered the pool cannot be removed from it, and the call reports that with
  // false.
  EXPECT_FALSE(items->RemovePowerUp(extra));
}

TEST_F(ItemManager, RemoveAllEndsTheItemsAndEmptiesThePool) {
  ASSERT_NE(Drop(ePowerUpFan), nullptr);
  ASSERT_NE(Drop(ePowerUpShoe), nullptr);
  // The hum has to be running before RemoveAll, or finding it silent afterwards would prove
  // nothing.
  ASSERT_TRUE(RunUntil([&] { return IsLooping("item_fan_loop.ogg"); }, 2));
  items->RemoveAll();
  EXPECT_EQ(items->GetItemCount(), 0);
  EXPECT_FALSE(IsLooping("item_fan_loop.ogg")) << "the fan does not hum on";
  EXPECT_EQ(items->GetTouchRadius(), 24) << "the next level starts bare-handed";
  EXPECT_EQ(items->GetHitStrength(), 1);
  EXPECT_FALSE(items->IsHandItemActive());
  EXPECT_FALSE(items->IsLineItemActive());
  // Both parents are searched because the pencil hangs on the play layer and the rest on the root.
  // Emptying the pool must also take the nodes out of the tree.
  for (engine::Node* parent : {root, layer})
    for (engine::Node* child : parent->getChildren()) EXPECT_EQ(dynamic_cast<CPowerUp*>(child), nullptr);

  // With a null root, layer or catalog, init adds nothing. The complete call that follows shows
  // that neither RemoveAll nor the refused calls stop the pool from being filled again.
  items->init(nullptr, layer, g_sPowerUpCatalog, kNumPowerUpTypes);
  items->init(root, nullptr, g_sPowerUpCatalog, kNumPowerUpTypes);
  items->init(root, layer, nullptr, kNumPowerUpTypes);
  EXPECT_EQ(items->GetItemCount(), 0);
  items->init(root, layer, g_sPowerUpCatalog, kNumPowerUpTypes);
  EXPECT_EQ(items->GetItemCount(), 19);
}

TEST_F(ItemManager, AnUnknownTypeMakesNoItem) {
  // Callers must be ready for null from create. The unchanged count of 19 shows that a refused
  // type leaves nothing behind in the pool.
  EXPECT_EQ(CPowerUp::create(static_cast<ePowerUpType>(11)), nullptr);
  EXPECT_EQ(CPowerUp::create(ePowerUpNone), nullptr);
  EXPECT_EQ(items->GetItemCount(), 19);
}

}  // namespace
}  // namespace itemtest
