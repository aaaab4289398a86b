// The zibble manager: the queue, the fixed list, taps, radius and stroke hits,
// and clearing a level.
#include <cmath>
#include <ostream>

#include "globals/Globals.h"
#include "ZibbleWorld.h"
#include "engine/Node.h"
#include "zidoda/CMobSpriteSheet.h"

namespace zibbletest {
namespace {

using Manager = ZibbleWorld;

TEST_F(Manager, QueueTakes512KindsAndTheFirstTickMakesThemAll) {
  // Both ends of the type range are tried: -1 lies just below the first kind and kNumZibbleTypes
  // just above the last.
  EXPECT_FALSE(zibbles->QueueZibble(static_cast<eZibbleType>(-1), 0));
  EXPECT_FALSE(zibbles->QueueZibble(static_cast<eZibbleType>(kNumZibbleTypes), 0));
  int accepted = 0;
  // The delays are 1 s, 2 s, 3 s and so on, so the zibbles can be told apart by when they come
  // alive. The last 88 of the 600 must be refused.
  for (int i = 0; i < 600; ++i) accepted += zibbles->QueueZibble(eZibbleWalker, 1.0f + i) ? 1 : 0;
  EXPECT_EQ(accepted, CZibbleManager::kMaxQueued);
  EXPECT_EQ(zibbles->GetZibbleCount(), 0);

  Step();
  // One tick turns the whole queue into listed zibbles. They are active and on the layer but not
  // yet alive, because the delay is waited out by the zibble and not by the queue.
  EXPECT_EQ(zibbles->GetQueuedCount(), 0);
  ASSERT_EQ(zibbles->GetZibbleCount(), CZibbleManager::kMaxZibbles);
  for (int i = 0; i < zibbles->GetZibbleCount(); ++i) {
    CZibble* zibble = zibbles->GetZibble(i);
    ASSERT_EQ(zibble->getParent(), layer);
    ASSERT_TRUE(zibble->IsActive());
    ASSERT_FALSE(zibble->IsAlive());
  }
  // Each waits its own delay from the first tick on.
  Run(1.6f);
  // After about 1.6 s the delay of 1 s is over and that of 2 s is not. One more second brings in
  // the second zibble.
  EXPECT_TRUE(zibbles->GetZibble(0)->IsAlive());
  EXPECT_FALSE(zibbles->GetZibble(1)->IsAlive());
  Run(1.0f);
  EXPECT_TRUE(zibbles->GetZibble(1)->IsAlive());
}

TEST_F(Manager, NothingIsQueuedOrMadeBeforeALayerIsSet) {
  zibbles->Init(nullptr);
  // Queueing works without a layer. It is the tick that holds back, so the entry stays queued
  // until there is a layer to put the zibble on.
  ASSERT_TRUE(zibbles->QueueZibble(eZibbleWalker, 0));
  Step();
  EXPECT_EQ(zibbles->GetQueuedCount(), 1);
  EXPECT_EQ(zibbles->GetZibbleCount(), 0);
}

TEST_F(Manager, FullListRefusesZibblesAndQueuedOnesWaitWithTheirDelayCleared) {
  while (zibbles->GetZibbleCount() < CZibbleManager::kMaxZibbles) ASSERT_NE(Spawn(eZibbleWalker, 1000), nullptr);
  // Both ways of making a zibble give null when the list is full, so callers have to check the
  // result.
  EXPECT_EQ(zibbles->CreateZibble(eZibbleWalker, 0), nullptr);
  EXPECT_EQ(CZibble::create(eZibbleWalker, 0), nullptr) << "an unlisted zibble would never leave";
  EXPECT_EQ(CZibble::create(static_cast<eZibbleType>(13), 0), nullptr);

  ASSERT_TRUE(zibbles->QueueZibble(eZibbleSpeedy, 30));
  // The first tick that finds no room clears the delay of the waiting entry but keeps it queued.
  Step(3);
  EXPECT_EQ(zibbles->GetQueuedCount(), 1);
  // Removing index 0 frees one place and moves the others down, so the zibble from the queue lands
  // at the last index.
  ASSERT_TRUE(zibbles->Remove(zibbles->GetZibble(0)));
  EXPECT_EQ(zibbles->GetZibbleCount(), CZibbleManager::kMaxZibbles - 1);
  Step();
  EXPECT_EQ(zibbles->GetQueuedCount(), 0);
  CZibble* late = zibbles->GetZibble(CZibbleManager::kMaxZibbles - 1);
  ASSERT_EQ(late->GetType(), eZibbleSpeedy);
  // Had the 30 s been kept, the zibble would not come alive within 0.2 s.
  EXPECT_TRUE(RunUntil([&] { return late->IsAlive(); }, 0.2f)) << "its 30 s were spent waiting";
}

// The middle one of three zibbles hangs under a node of its own, so it can be destroyed without a
// call to the manager. It has to take itself off the list, or the next tick would update freed
// memory.
TEST_F(Manager, ADestroyedZibbleLeavesTheList) {
  CZibble* first = SpawnMoving(eZibbleWalker);
  engine::Node* holder = engine::Node::create();
  root->addChild(holder);
  CZibble* held = zibbles->CreateZibble(eZibbleWalker, 0);
  holder->addChild(held);
  // CreateZibble neither gives the zibble a parent nor starts it, so both are done by hand here.
  held->Start();
  CZibble* last = SpawnMoving(eZibbleWalker);
  ASSERT_EQ(zibbles->GetZibbleCount(), 3);

  holder->removeFromParent();  // takes its zibble with it
  ASSERT_EQ(zibbles->GetZibbleCount(), 2);
  EXPECT_EQ(zibbles->GetZibble(0), first);
  // The gap closes and the order stays: the last zibble moves from index 2 to 1. An index kept
  // from before a removal may therefore point to another zibble.
  EXPECT_EQ(zibbles->GetZibble(1), last);
  Step(3);  // nothing updates a dead pointer
  // The pointer is stale by now. It is handed over for the lookup, and the test must not read
  // through it.
  EXPECT_FALSE(zibbles->Remove(held));
}

// The three overlap, so the tap touches all of them, and the order in the list decides which one
// is crushed.
TEST_F(Manager, TapCrushesOnlyTheFirstListedZibbleItHits) {
  CZibble* first = StunnedAt(eZibbleWalker, {300, 500});
  CZibble* second = StunnedAt(eZibbleWalker, {300, 500});
  CZibble* third = StunnedAt(eZibbleWalker, {310, 505});
  ASSERT_TRUE(zibbles->Collide(TouchOn(second)));
  EXPECT_EQ(first->GetState(), CZibble::kStateCrushEnter);
  EXPECT_EQ(second->GetState(), CZibble::kStateStunned);
  EXPECT_EQ(third->GetState(), CZibble::kStateStunned);

  // Without this tick the first would still be in kStateCrushEnter. Once it is dying the search
  // passes over it and reaches the second.
  Step();  // the first is dying now and cannot be hit again
  ASSERT_TRUE(zibbles->Collide(TouchOn(second)));
  EXPECT_EQ(second->GetState(), CZibble::kStateCrushEnter);
  EXPECT_EQ(third->GetState(), CZibble::kStateStunned);

  EXPECT_FALSE(zibbles->Collide({TouchOn(third).x + 200, TouchOn(third).y})) << "a miss";
}

// Touch radius r and the zibble's own perspective radius combine as the root of
// the sum of their squares. A walker (radius 64) at design y 896 on this screen:
// k = 0.75, so its own part is round(0.5625 * 4096) = 2304 and with r = 36
// (1296) the reach is exactly 60 px. At design y 448 (k = 0.525, own part 1129)
// it is 49.2 px.
struct Reach {
  float designY;
  float distance;  // from the zibble's screen point
  float angle;     // degrees
  bool hit;
};

// Each pair of rows puts a touch just inside and just outside the reach, in several directions, to
// show that the reach is a circle. The far diagonal one, 43.2 * 1.414 = 61.1 px, misses although
// it is less than 60 px away along either axis.
const Reach kReaches[] = {
    {896, 59, 0, true},   {896, 60, 0, true},     {896, 61, 0, false},  {896, 60, 90, true},
    {896, 61, 90, false}, {896, 60, 180, true},   {896, 61, 180, false}, {896, 60, 270, true},
    {896, 61, 270, false}, {896, 42.4f, 45, true}, {896, 43.2f * 1.414f, 45, false},
    {448, 49, 0, true},   {448, 50, 0, false},    {448, 49, 270, true},  {448, 50, 90, false},
};

void PrintTo(const Reach& r, std::ostream* out) {
  *out << r.distance << " px at " << r.angle << " deg, design y " << r.designY;
}

class RadiusTest : public ZibbleWorld, public ::testing::WithParamInterface<Reach> {};

TEST_P(RadiusTest, DamageWithinRadiusHitsExactlyWithinTheCombinedReach) {
  const Reach& reach = GetParam();
  CZibble* zibble = StunnedAt(eZibbleWalker, {384, reach.designY});
  const engine::Vec2 at = TouchOn(zibble);
  // The scale is 0.75, so x 384 becomes 288, and y 896 becomes 672. The distances in the table
  // hold only if the zibble's screen point is exactly this.
  ASSERT_EQ(at.x, 288);
  ASSERT_EQ(at.y, std::round(reach.designY * kScale));
  const float a = reach.angle * 3.14159265f / 180;
  const engine::Vec2 touch(at.x + reach.distance * std::cos(a), at.y + reach.distance * std::sin(a));
  // The query has to come before the damage, which changes the zibble's state. Both must agree,
  // and a touch at exactly 60 px still hits.
  EXPECT_EQ(zibbles->IsWithinRadius(touch, 36), reach.hit);
  EXPECT_EQ(zibbles->DamageWithinRadius(touch, 36), reach.hit);
  EXPECT_EQ(zibble->GetState(), reach.hit ? CZibble::kStateCrushEnter : CZibble::kStateStunned);
}

INSTANTIATE_TEST_SUITE_P(Edge, RadiusTest, ::testing::ValuesIn(kReaches));

// Unlike a tap, this goes through the whole list. The yellow one is about 34 px from the touch and
// the outside one 225 px, against a radius of 72.
TEST_F(Manager, DamageWithinRadiusCrushesEveryoneInReachAndSparesTheDead) {
  CZibble* a = StunnedAt(eZibbleWalker, {300, 600});
  CZibble* b = StunnedAt(eZibbleYellow, {340, 620});
  CZibble* outside = StunnedAt(eZibbleWalker, {600, 600});
  CZibble* dead = StunnedAt(eZibbleWalker, {310, 600});
  dead->Kill(false);
  // The dead one stays listed and lies 7.5 px from the touch, so it is spared for its state and
  // not for its distance.
  ASSERT_TRUE(RunUntil([&] { return !dead->IsAlive(); }, 2));

  EXPECT_TRUE(zibbles->DamageWithinRadius(TouchOn(a), 72));
  EXPECT_EQ(a->GetState(), CZibble::kStateCrushEnter);
  EXPECT_EQ(b->GetState(), CZibble::kStateCrushEnter);
  EXPECT_EQ(outside->GetState(), CZibble::kStateStunned);
  EXPECT_GE(dead->GetState(), CZibble::kStateRemoveEnter);
  // The crush is worked out in this tick: one hit is taken off, and the yellow one, with a hit
  // left, goes back to moving.
  Step();
  EXPECT_EQ(b->GetState(), CZibble::kStateMove) << "a yellow one takes two hits";
  EXPECT_FALSE(zibbles->DamageWithinRadius({10, 10}, 72));
}

TEST_F(Manager, KillWithinRadiusKillsWithoutReward) {
  // A blue one takes three taps, so going straight to kStateDieEnter with 0 hit points shows that
  // a kill does not count hits.
  CZibble* a = StunnedAt(eZibbleBlue, {300, 600});
  EXPECT_TRUE(zibbles->KillWithinRadius(TouchOn(a), 10, true));
  EXPECT_EQ(a->GetState(), CZibble::kStateDieEnter);
  EXPECT_EQ(a->GetHitPoints(), 0);
  // A zibble that is already dying does not count as found, so the same blast cannot kill it
  // twice.
  EXPECT_FALSE(zibbles->KillWithinRadius(TouchOn(a), 10, true)) << "already dying";
  ASSERT_TRUE(RunUntil([&] { return !a->IsAlive(); }, 2));
  EXPECT_EQ(g_nCoins, 0);
  EXPECT_EQ(g_nDeadZibbles, 0);
  // The death is counted among all deaths but not among the player's, and no coins are paid.
  EXPECT_EQ(g_nTotalDeadZibbles, 1);
}

// Design space: a segment passes within a walker's radius (64) of its position.
struct Stroke {
  engine::Vec2 a, b;  // relative to the zibble's position
  bool hit;
};

// Only a stroke whose span covers the zibble's projection counts, however close
// its end comes.
const Stroke kStrokes[] = {
    {{-100, 64}, {100, 64}, true},    {{-100, 65}, {100, 65}, false},  // passing below
    {{-100, -64}, {100, -64}, true},  {{64, 100}, {64, -100}, true},   // above, to the right
    {{-1, 30}, {100, 30}, true},      {{100, 30}, {-1, 30}, true},     // just spanning it
    {{1, 30}, {100, 30}, false},      {{-100, 0}, {-1, 0}, false},     // ending short of it
    {{0, 0}, {0, 0}, true},           {{30, 0}, {30, 0}, false},       // a dot only hits on the spot
};

TEST_F(Manager, LineSegmentHitsByDistanceAndProjection) {
  CZibble* zibble = StunnedAt(eZibbleWalker, {400, 500});
  const engine::Vec2 p = zibble->GetPos();
  for (const Stroke& stroke : kStrokes) {
    // Two conditions are checked. A stroke at 64 units still hits and one at 65 does not. The foot
    // of the perpendicular must also lie on the stroke: from x -1 to 100 it does, from 1 to 100 it
    // does not, though both pass at 30 units.
    EXPECT_EQ(zibble->IsWithinLineSegment(p + stroke.a, p + stroke.b), stroke.hit)
        << "(" << stroke.a.x << ", " << stroke.a.y << ") - (" << stroke.b.x << ", " << stroke.b.y << ")";
  }
}

TEST_F(Manager, StrokeCrushesEveryAliveZibbleAlongIt) {
  // This one is moving and not stunned, to show that a stroke also hits zibbles in motion. No tick
  // runs between SetPos and the stroke, so it cannot jump away.
  CZibble* saucer = SpawnMoving(eZibbleJumpSaucer);
  saucer->SetPos({200, 400});
  CZibble* walker = StunnedAt(eZibbleWalker, {500, 420});
  CZibble* aside = StunnedAt(eZibbleWalker, {350, 600});
  // Strokes are given in design units, unlike the touches for Collide and the radius calls. The
  // walker lies 20 units from this one and the third zibble 200, against a radius of 64.
  EXPECT_TRUE(zibbles->DamageWithinLineSegment({100, 400}, {700, 400}));
  EXPECT_EQ(saucer->GetState(), CZibble::kStateCrushEnter);
  EXPECT_EQ(walker->GetState(), CZibble::kStateCrushEnter);
  EXPECT_EQ(aside->GetState(), CZibble::kStateStunned);
}

TEST_F(Manager, PauseFreezesZibblesAndResumeGoesOnFromTheSameFrame) {
  CZibble* walker = SpawnMoving(eZibbleWalker);
  // A few ticks bring the walker and its animation under way before the pause.
  Step(4);
  zibbles->Pause();
  const engine::Vec2 at = walker->GetPos();
  const CMobSpriteSheet* anim = walker->GetAnimation(walker->GetCurAnim());
  const int frame = anim->getCurFrame();
  Run(1);
  EXPECT_EQ(walker->GetPos(), at);
  EXPECT_EQ(anim->getCurFrame(), frame);
  EXPECT_FALSE(anim->isPlaying());
  zibbles->Resume();
  EXPECT_TRUE(anim->isPlaying());
  // The frame is compared before the next tick, so it shows that Resume goes on from the held
  // frame and does not start the animation again.
  EXPECT_EQ(anim->getCurFrame(), frame);
  Step(2);
  EXPECT_NE(walker->GetPos(), at);
}

TEST_F(Manager, StopAllThenStartAllRestartsTheirDelays) {
  ASSERT_TRUE(zibbles->QueueZibble(eZibbleWalker, 0.5f));
  Step();
  CZibble* zibble = zibbles->GetZibble(0);
  // The stop comes after one tick, well before the delay of 0.5 s is over, so the zibble is still
  // waiting when it is made inactive.
  zibbles->StopAll();
  Run(1);
  EXPECT_FALSE(zibble->IsAlive());
  EXPECT_FALSE(zibble->IsActive());
  zibbles->StartAll();
  // The second spent stopped must not count towards the delay. If it did, the zibble would already
  // be alive here. It has to wait the 0.5 s from StartAll on.
  Run(0.4f);
  EXPECT_FALSE(zibble->IsAlive());
  EXPECT_TRUE(RunUntil([&] { return zibble->IsAlive(); }, 0.3f));
}

TEST_F(Manager, RemoveAllEmptiesQueueAndListAndForgetsTheLayer) {
  SpawnMoving(eZibbleWalker);
  SpawnMoving(eZibbleBlue);
  ASSERT_TRUE(zibbles->QueueZibble(eZibbleWalker, 0));
  // Two zibbles are on the layer and a third is still queued, so this call has to clear the list,
  // the queue, the layer's children and the pointer to the layer.
  zibbles->RemoveAll();
  EXPECT_EQ(zibbles->GetZibbleCount(), 0);
  EXPECT_EQ(zibbles->GetQueuedCount(), 0);
  EXPECT_EQ(zibbles->GetLayer(), nullptr);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  // The queue still accepts entries after this, but the tick makes nothing of them until Init sets
  // a layer again.
  ASSERT_TRUE(zibbles->QueueZibble(eZibbleWalker, 0));
  Step();
  EXPECT_EQ(zibbles->GetZibbleCount(), 0) << "no layer until the next Init";
  // The list is empty and one entry is queued at this point, and the call must cope with having no
  // layer.
  zibbles->RemoveAll();  // on an empty manager: only the purge
  EXPECT_EQ(zibbles->GetZibbleCount(), 0);
}

}  // namespace
}  // namespace zibbletest
