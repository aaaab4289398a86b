// Zibbles under the real items: dropped through the item manager, whose state
// the zibbles read every tick.
#include <cmath>
#include <ostream>

#include "play/CDecalManager.h"
#include "items/CPowerUp.h"
#include "items/CPowerUpManager.h"
#include "globals/Globals.h"
#include "play/ZibbleItems.h"
#include "ZibbleWorld.h"
#include "support/Fixtures.h"
#include "zidoda/CMobSpriteSheet.h"
#include "zidoda/MobAssetDirs.h"

namespace zibbletest {
namespace {

class ItemPlay : public ZibbleWorld {
 protected:
  // Items and decals sit in managers reached through GetManager, not in members of the fixture, so
  // they are emptied here before the base class removes the zibbles.
  void TearDown() override {
    CPowerUpManager::GetManager()->RemoveAll();
    CDecalManager::GetManager()->RemoveAll();
    ZibbleWorld::TearDown();
  }
  // An item of the pool, dropped at a screen point (engine space).
  CPowerUp* Drop(ePowerUpType type, engine::Vec2 at = {288, 400}) {
    // The item joins the tree before activation, and ActivatePowerUp gets only the type and the
    // point, so the manager has to find the item itself. The result is null when no item could be
    // created.
    CPowerUp* item = CPowerUp::create(type);
    if (!item) return nullptr;
    root->addChild(item);
    EXPECT_TRUE(CPowerUpManager::GetManager()->ActivatePowerUp(type, at)) << type;
    return item;
  }
};

TEST_F(ItemPlay, MalletCrushesAYellowWithOneBlow) {
  CZibble* yellow = StunnedAt(eZibbleYellow, {384, 400});
  Drop(ePowerUpMallet);
  EXPECT_EQ(GetZibbleHitStrength(), 10);
  ASSERT_TRUE(zibbles->DamageWithinRadius(TouchOn(yellow), GetZibbleTouchRadius()));
  Step();
  EXPECT_EQ(yellow->GetHitPoints(), 0);
  EXPECT_EQ(yellow->GetState(), CZibble::kStateDieEnter);
}

struct SpikedTouch {
  ePowerUpType item;  // ePowerUpNone: bare-handed
  int healthLost;
  bool dies;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SpikedTouch. Without it a failing case would print the struct's raw bytes.
void PrintTo(const SpikedTouch& t, std::ostream* out) { *out << "item " << static_cast<int>(t.item); }

class SpikedTouchTest : public ItemPlay, public ::testing::WithParamInterface<SpikedTouch> {};

TEST_P(SpikedTouchTest, TouchingTheSpikedFlyer) {
  const SpikedTouch& touch = GetParam();
  if (touch.item != ePowerUpNone) Drop(touch.item);
  CZibble* flyer = SpawnMoving(eZibbleSpiked);
  flyer->SetPos({384, 400});
  Step();
  ASSERT_TRUE(zibbles->Collide(TouchOn(flyer)));
  Step();
  // Bare-handed, 100 - 15 leaves 85; with an item the health stays at 100.
  EXPECT_EQ(g_nHealthLeft, 100 - touch.healthLost);
  if (!touch.dies) {
    EXPECT_EQ(flyer->GetState(), CZibble::kStateMove);
    return;
  }
  ASSERT_TRUE(RunUntil([&] { return !flyer->IsAlive(); }, 2));
  EXPECT_EQ(g_nCoins, 3);
  EXPECT_EQ(g_nDeadZibbles, 0) << "a flyer never counts";
  EXPECT_EQ(g_nTotalDeadZibbles, 0);
}

// Three outcomes are covered: bare hands cost health and spare the flyer, the spray prevents the
// loss but does not kill, and the other four items kill it at no cost.
INSTANTIATE_TEST_SUITE_P(Items, SpikedTouchTest,
                         ::testing::Values(SpikedTouch{ePowerUpNone, 15, false}, SpikedTouch{ePowerUpSpray, 0, false},
                                           SpikedTouch{ePowerUpMallet, 0, true}, SpikedTouch{ePowerUpShoe, 0, true},
                                           SpikedTouch{ePowerUpFan, 0, true}, SpikedTouch{ePowerUpKnife, 0, true}));

TEST_F(ItemPlay, FanHalvesTheSpeedAndBlowsZibblesIntoTheScreen) {
  CZibble* splitter = SpawnMoving(eZibbleSplitter);
  splitter->SetPos({384, 300});
  Step();
  const float before = splitter->GetPos().y;
  Step();
  // At 48 units per second one frame covers 1.6 units; with the fan it covers 0.8. The tolerance
  // of 0.01 tells the two apart.
  EXPECT_NEAR(splitter->GetPos().y - before, 48 * kDt, 0.01f);
  Drop(ePowerUpFan);
  const float slowed = splitter->GetPos().y;
  Step();
  EXPECT_NEAR(splitter->GetPos().y - slowed, 24 * kDt, 0.01f);

  // The centre is one radius short of 824, so the next frame's movement carries the zibble's edge
  // past that height.
  splitter->SetPos({384, 824.0f - splitter->GetRadius()});
  Step();
  EXPECT_EQ(splitter->GetState(), CZibble::kStateCrushEnter);
  EXPECT_EQ(CDecalManager::GetManager()->GetQueuedCount(), 1) << "a screen splat";
  Step();
  // The states are compared by their order, so a zibble that is already further along in dying
  // passes too.
  EXPECT_GE(splitter->GetState(), CZibble::kStateDieEnter);
}

TEST_F(ItemPlay, FanDoesNotSlowTheMothershipsShots) {
  Drop(ePowerUpFan);
  g_bMothershipActive = true;
  CZibble* shot = zibbles->CreateZibble(eZibbleLaserShot, 0);
  root->addChild(shot);
  shot->InitLaserShot({384, 100});
  const float before = shot->GetPos().y;
  Step();
  // 800 / 30 is about 26.7 units in a frame. Halved by the fan it would be about 13.3, far outside
  // the tolerance.
  EXPECT_NEAR(shot->GetPos().y - before, 800 * kDt, 0.1f);
}

TEST_F(ItemPlay, PencilLineHoldsWalkersBackAndStartsItsClock) {
  CPowerUp* pencil = Drop(ePowerUpPencil);
  ASSERT_TRUE(pencil->IsDelayedStart());
  CZibble* splitter = SpawnMoving(eZibbleSplitter);
  const float line = 924.0f - splitter->GetRadius();
  // One unit short of the line. At 48 units per second a free splitter would cross it in the first
  // frame and cover 16 units in ten, so staying above it shows that the pencil holds.
  splitter->SetPos({384, line - 1});
  Step(10);
  EXPECT_LT(splitter->GetPos().y, line);
  EXPECT_EQ(splitter->GetState(), CZibble::kStateMove);
  EXPECT_FALSE(pencil->IsDelayedStart());
  EXPECT_EQ(g_nHealthLeft, 100);
}

TEST_F(ItemPlay, GumDroppedOnAWalkerCatchesItAndStartsTheGumsClock) {
  CZibble* walker = SpawnMoving(eZibbleWalker);
  walker->SetPos({384, 300});
  Step();
  const CMobSpriteSheet* anim = walker->GetAnimation(walker->GetCurAnim());
  // The drop point is the sprite's own position, read after a Step, so that the gum lands on the
  // walker.
  CPowerUp* gum = Drop(ePowerUpGum, anim->getPosition());
  ASSERT_TRUE(gum->IsDelayedStart());
  // Called directly, with no Step after it, so the walker is still in kStateStuckEnter; the next
  // tick would move it on to kStateStuck.
  zibbles->ApplyPowerUp(gum);
  EXPECT_EQ(walker->GetState(), CZibble::kStateStuckEnter);
  EXPECT_FALSE(gum->IsDelayedStart());
}

TEST_F(ItemPlay, SprayStrokesSpareSaucersInEitherOrder) {
  Drop(ePowerUpSpray);
  // The stroke at y 400 from x 100 to 700 passes all four, at x 200, 384, 450 and 550. Walkers are
  // created both before and after the saucers, so a spared flyer must not end the search for the
  // rest.
  CZibble* walkerFirst = StunnedAt(eZibbleWalker, {200, 400});
  CZibble* saucer = SpawnMoving(eZibbleJumpSaucer);
  saucer->SetPos({384, 400});
  CZibble* hopper = SpawnMoving(eZibbleSaucer);
  hopper->SetPos({450, 400});
  CZibble* walkerLast = StunnedAt(eZibbleWalker, {550, 400});
  EXPECT_TRUE(zibbles->DamageWithinLineSegment({100, 400}, {700, 400}));
  EXPECT_EQ(walkerFirst->GetState(), CZibble::kStateCrushEnter);
  EXPECT_EQ(walkerLast->GetState(), CZibble::kStateCrushEnter);
  EXPECT_EQ(saucer->GetState(), CZibble::kStateMove);
  EXPECT_EQ(hopper->GetState(), CZibble::kStateMove);
}

TEST_F(ItemPlay, HeldSprayCloudsCrushGroundZibblesPassingThrough) {
  // The cloud's picture is written before the decal manager is set up on the play layer.
  testsupport::writePng(assets, std::string(ZidOda::g_szAppImageResDir) + "/decal_bug_spray.png", 8, 8);
  CDecalManager* decals = CDecalManager::GetManager();
  decals->Init(layer);
  CZibble* walker = StunnedAt(eZibbleWalker, {300, 500});
  CZibble* saucer = SpawnMoving(eZibbleJumpSaucer);
  saucer->SetPos({330, 500});
  // A cloud at the walker's screen point; its stroke came from 60 units right.
  const engine::Vec2 cloud(300 * kScale, 768 - 500 * kScale);
  // The cloud's point is (225, 393) on screen: 300 * 0.75, and 768 - 375 because engine y grows
  // upwards. The stroke's start stays in design units.
  ASSERT_TRUE(decals->AddToQueue(eDecalBugSpray, cloud, {360, 500}, 1, 0));
  // The managers are updated by hand instead of through Step, decals first, so that the queued
  // cloud exists when the zibbles look for it.
  decals->update(kDt);
  ASSERT_EQ(decals->GetSprayCloudCount(), 1);
  zibbles->update(kDt);
  EXPECT_GE(walker->GetState(), CZibble::kStateCrushEnter);
  EXPECT_EQ(saucer->GetState(), CZibble::kStateMove);
}

}  // namespace
}  // namespace zibbletest
