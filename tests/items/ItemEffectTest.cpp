// What dropped items do to the zibbles, through the zibble manager, as the game's
// frame runs them (zibbles first, then items).
#include "globals/Globals.h"
#include "ItemWorld.h"
#include "zidoda/CMobSpriteSheet.h"
#include "zidoda/MobLayout.h"

namespace itemtest {
namespace {

using ItemEffects = ItemWorld;

// The screen point (y measured down) of the zibble's visible animation.
engine::Vec2 TouchOn(const CZibble* zibble) {
  // Node positions grow upward while touches are measured downward, hence the subtraction from
  // kHeight.
  const CMobSpriteSheet* anim = zibble->GetAnimation(zibble->GetCurAnim());
  return {anim->getPositionX(), kHeight - anim->getPositionY()};
}

// Relies on the order of the state enum: whatever stands at or after kStateDieEnter counts as
// dying. A zibble already dead counts too, whatever its state.
bool IsDying(const CZibble* zibble) {
  return zibble->GetState() >= CZibble::kStateDieEnter || !zibble->IsAlive();
}

TEST_F(ItemEffects, TheCameraStunsEveryWalker) {
  CZibble* a = MovingAt(eZibbleWalker, {200, 300});
  CZibble* b = MovingAt(eZibbleBlue, {500, 600});
  ASSERT_NE(Drop(ePowerUpCamera, Design(384, 500)), nullptr);
  Step(2);
  EXPECT_EQ(a->GetState(), CZibble::kStateStunned);
  EXPECT_EQ(b->GetState(), CZibble::kStateStunned);
  EXPECT_TRUE(RunUntil([&] { return !items->IsPowerUpActive(ePowerUpCamera); }, 0.5f)) << "a flash, not a phase";
}

TEST_F(ItemEffects, NothingActsWhileTheGameIsPaused) {
  CZibble* walker = MovingAt(eZibbleWalker, {384, 300});
  items->Pause();
  // The activation succeeds while the items are paused, but the effect is held back: five steps
  // leave the walker unstunned and the camera active until Resume.
  ASSERT_TRUE(items->ActivatePowerUp(ePowerUpCamera, Design(384, 500)));
  Step(5);
  EXPECT_NE(walker->GetState(), CZibble::kStateStunned);
  EXPECT_TRUE(items->IsPowerUpActive(ePowerUpCamera));
  items->Resume();
  Step(2);
  EXPECT_EQ(walker->GetState(), CZibble::kStateStunned);
}

TEST_F(ItemEffects, TheFirecrackerBurnsEveryZibbleAboveTheBottomStrip) {
  // Starting from zero makes the final total of 8 the pay for these two kills alone.
  g_nCoins = 0;
  CZibble* high = MovingAt(eZibbleYellow, {384, 400});
  CZibble* flyer = MovingAt(eZibbleSaucer, {600, 300});
  ASSERT_NE(Drop(ePowerUpFirecracker), nullptr);
  Step(2);
  EXPECT_TRUE(IsDying(high));
  EXPECT_TRUE(IsDying(flyer));
  ASSERT_TRUE(RunUntil([&] { return !high->IsAlive() && !flyer->IsAlive(); }, 3));
  EXPECT_EQ(g_nCoins, 5 + 3) << "firecracker kills pay";
}

TEST_F(ItemEffects, GumHoldsTheFirstWalkerAndStartsItsClock) {
  CPowerUp* gum = Drop(ePowerUpGum, Design(384, 500));
  ASSERT_NE(gum, nullptr);
  CZibble* walker = MovingAt(eZibbleWalker, {384, 500});
  ASSERT_TRUE(RunUntil([&] { return walker->GetState() == CZibble::kStateStuck; }, 0.2f));
  EXPECT_FALSE(gum->IsDelayedStart());
  // The clock counts from the touch, not the drop. The 2.5 s run here, plus at most 0.2 s spent
  // waiting above, must give an elapsed time between 2.5 and 2.7.
  Run(2.5f);
  EXPECT_EQ(walker->GetState(), CZibble::kStateStuck);
  EXPECT_NEAR(gum->GetElapsed(), 2.6f, 0.1f);
  // A flyer passes over it.
  CZibble* saucer = MovingAt(eZibbleSaucer, {384, 500});
  Step(2);
  EXPECT_NE(saucer->GetState(), CZibble::kStateStuck);
}

TEST_F(ItemEffects, ThePencilHoldsWalkersAtItsLineForFiveSecondsFromTheFirstTouch) {
  CPowerUp* pencil = Drop(ePowerUpPencil);
  ASSERT_NE(pencil, nullptr);
  // Six seconds is longer than the pencil's five, so a clock running from the drop would already
  // have ended it.
  Run(6);
  EXPECT_TRUE(pencil->IsActive()) << "its clock waits for a zibble";

  CZibble* walker = MovingAt(eZibbleWalker, {384, 830});
  // The walker's edge stops at the line, not its centre, so the limit for its position is 924 less
  // its radius.
  const float line = 924.0f - walker->GetRadius();
  ASSERT_TRUE(RunUntil([&] { return !pencil->IsDelayedStart(); }, 1));
  // Still inside the five seconds, the walker is kept back by its position alone. Its state stays
  // kStateMove, unlike on gum, where it becomes kStateStuck.
  Run(4.5f);
  EXPECT_LE(walker->GetPos().y, line);
  EXPECT_EQ(walker->GetState(), CZibble::kStateMove);
  ASSERT_TRUE(RunUntil([&] { return !pencil->IsActive(); }, 1.5f));
  EXPECT_TRUE(RunUntil([&] { return walker->GetPos().y > line; }, 2)) << "free to walk on";
}

TEST_F(ItemEffects, TheFanHalvesZibbleSpeedAndBlowsTheLowOnesIntoTheScreen) {
  CZibble* flyer = MovingAt(eZibbleSpiked, {100, 300});  // crosses at a constant speed
  Step();
  float x = flyer->GetPos().x;
  Step(6);
  // Distance covered in six steps without the fan, the yardstick for the run below.
  const float bare = std::fabs(flyer->GetPos().x - x);

  ASSERT_NE(Drop(ePowerUpFan), nullptr);
  // Back to the same start, so both runs cover the same stretch. The single step before x is read
  // lets the fan take hold first. If the bare distance were 24, the second would have to be 12,
  // give or take 1.
  flyer->SetPos({100, 300});
  Step();
  x = flyer->GetPos().x;
  Step(6);
  EXPECT_NEAR(std::fabs(flyer->GetPos().x - x), bare / 2, 1.0f);

  // The walker starts at y 764, low enough that the crush must begin within 0.1 s. The test
  // accepts any state from kStateCrushEnter on, as the walker may already have moved further
  // along.
  CZibble* walker = MovingAt(eZibbleWalker, {384, 824.0f - 64 + 4});
  ASSERT_TRUE(RunUntil([&] { return walker->GetState() >= CZibble::kStateCrushEnter; }, 0.1f));
  ASSERT_TRUE(RunUntil([&] { return IsDying(walker); }, 0.2f)) << "blown into the screen";
}

TEST_F(ItemEffects, TheMalletCrushesEverythingWithinItsRadiusAtTenTimesTheStrength) {
  CZibble* yellow = MovingAt(eZibbleYellow, {384, 600});  // two hits by finger
  // Stunned zibbles stay put while the blow is aimed.
  yellow->Stun();
  CZibble* blue = MovingAt(eZibbleBlue, {384 + 60, 600});  // three hits
  blue->Stun();
  CZibble* away = MovingAt(eZibbleWalker, {100, 300});
  away->Stun();
  Step();
  ASSERT_NE(Drop(ePowerUpMallet), nullptr);
  const engine::Vec2 touch = TouchOn(yellow);
  // The touch radius shrinks or grows with the height on the screen, and adding 0.5 before the
  // cast rounds to the nearest pixel. With a radius of 96 and a scale of 0.7, 67.2 becomes 67.
  const int radius = static_cast<int>(items->GetTouchRadius() * CalcScaleBasedOnScaledY(static_cast<int>(touch.y)) + 0.5f);
  EXPECT_TRUE(zibbles->DamageWithinRadius(touch, radius));
  Step(2);
  EXPECT_TRUE(IsDying(yellow));
  EXPECT_TRUE(IsDying(blue));
  EXPECT_FALSE(IsDying(away));

  // Bare-handed again: one tap takes one hit point.
  items->StopAll();
  CZibble* second = MovingAt(eZibbleYellow, {384, 600});
  second->Stun();
  Step();
  // The strength is back to 1, so a zibble that takes two hits must survive with one point left.
  EXPECT_TRUE(zibbles->Collide(TouchOn(second)));
  Step(2);
  EXPECT_FALSE(IsDying(second));
  EXPECT_EQ(second->GetHitPoints(), 1);
}

}  // namespace
}  // namespace itemtest
