// What dropped items do to a zibble, and its idle noises.
#include "globals/Globals.h"
#include "sound/SoundTable.h"
#include "play/ZibbleItems.h"
#include "ZibbleWorld.h"
#include "engine/headless/RecordingAudio.h"
#include "zidoda/CMobSpriteSheet.h"
#include "zidoda/MobTime.h"

namespace zibbletest {
namespace {

using ItemEffects = ZibbleWorld;

// The item's screen point (engine space) right on the zibble's animation.
engine::Vec2 ItemOn(const CZibble* zibble) {
  // The point comes from the sprite rather than from GetPos, so the tests that move a zibble run a
  // Step before asking for it.
  const CMobSpriteSheet* anim = zibble->GetAnimation(zibble->GetCurAnim());
  return anim->getPosition();
}

TEST_F(ItemEffects, GumHoldsAWalkerThreeSecondsThenCannotCatchItForFour) {
  CZibble* walker = SpawnMoving(eZibbleWalker);
  walker->SetPos({384, 300});
  Step();
  walker->ApplyItemEffect(kItemGum, ItemOn(walker), nullptr);
  Step();
  ASSERT_EQ(walker->GetState(), CZibble::kStateStuck);
  const engine::Vec2 stuckAt = walker->GetPos();
  // 2.9 s is 87 frames, just short of the three seconds. The RunUntil below allows 0.2 s more,
  // which bounds the hold from both sides.
  Run(2.9f);
  EXPECT_EQ(walker->GetState(), CZibble::kStateStuck);
  EXPECT_EQ(walker->GetPos(), stuckAt);
  ASSERT_TRUE(RunUntil([&] { return walker->GetState() == CZibble::kStateMove; }, 0.2f));

  // Immune while it walks the next four seconds, then caught again.
  float immune = 0;
  // Counts game time one frame per turn. The walker is put back each time so that it cannot walk
  // off, and fresh gum is applied until it catches. If it never does, the loop ends near 5 and the
  // check below fails.
  for (; immune < 5; immune += kDt) {
    walker->SetPos({384, 300});
    Step();
    walker->ApplyItemEffect(kItemGum, ItemOn(walker), nullptr);
    if (walker->GetState() == CZibble::kStateStuckEnter) break;
  }
  EXPECT_NEAR(immune, 4.0f, 2 * kDt);
}

TEST_F(ItemEffects, GumAndSprayLeaveFlyersAlone) {
  for (eZibbleType type : {eZibbleSaucer, eZibbleSpiked, eZibbleJumpSaucer}) {
    CZibble* flyer = SpawnMoving(type);
    flyer->ApplyItemEffect(kItemGum, ItemOn(flyer), nullptr);
    flyer->ApplyItemEffect(kItemSpray, ItemOn(flyer), nullptr);
    EXPECT_EQ(flyer->GetState(), CZibble::kStateMove) << type;
  }
}

TEST_F(ItemEffects, SprayNearAWalkerKillsItWithoutCoins) {
  CZibble* near = SpawnMoving(eZibbleSpeedy);
  near->SetPos({300, 300});
  CZibble* far = SpawnMoving(eZibbleSpeedy);
  // The two stand 300 design units apart, 225 on screen at scale 0.75, and both get the same spray
  // point.
  far->SetPos({600, 300});
  Step();
  const engine::Vec2 spray = ItemOn(near);
  near->ApplyItemEffect(kItemSpray, spray, nullptr);
  far->ApplyItemEffect(kItemSpray, spray, nullptr);
  EXPECT_EQ(near->GetState(), CZibble::kStateDieEnter);
  EXPECT_EQ(far->GetState(), CZibble::kStateMove);
  ASSERT_TRUE(RunUntil([&] { return !near->IsAlive(); }, 2));
  // A spray kill pays nothing and leaves g_nDeadZibbles alone, but still enters the total.
  EXPECT_EQ(g_nCoins, 0);
  EXPECT_EQ(g_nDeadZibbles, 0);
  EXPECT_EQ(g_nTotalDeadZibbles, 1);
}

TEST_F(ItemEffects, CameraStunsWalkersForSevenSeconds) {
  CZibble* walker = SpawnMoving(eZibbleBlue);
  walker->SetPos({384, 200});
  walker->ApplyItemEffect(kItemCamera, {}, nullptr);
  Step();
  ASSERT_EQ(walker->GetState(), CZibble::kStateStunned);
  EXPECT_EQ(walker->GetCurAnim(), eZibbleAnimStunned);
  const engine::Vec2 at = walker->GetPos();
  // 207 frames, just under seven seconds; the walker then has 1.2 s to be moving again.
  Run(6.9f);
  EXPECT_EQ(walker->GetState(), CZibble::kStateStunned);
  EXPECT_EQ(walker->GetPos(), at);
  ASSERT_TRUE(RunUntil([&] { return walker->GetState() == CZibble::kStateMove; }, 1.2f));
}

TEST_F(ItemEffects, FirecrackerBurnsEveryZibbleAboveTheBottomStrip) {
  CZibble* high = SpawnMoving(eZibbleYellow);
  high->SetPos({384, 400});
  // Zibble y grows downwards on a design screen 768 / 0.75 = 1024 units high, so 1000 lies in the
  // bottom strip and 400 well above it.
  CZibble* low = StunnedAt(eZibbleWalker, {384, 1000});  // 24 units above the bottom edge
  Step();
  high->ApplyItemEffect(kItemFirecracker, {}, nullptr);
  low->ApplyItemEffect(kItemFirecracker, {}, nullptr);
  EXPECT_EQ(high->GetState(), CZibble::kStateDieEnter);
  EXPECT_EQ(low->GetState(), CZibble::kStateStunned);
  // The state was only set to kStateDieEnter above; the end animation and its darkening are
  // checked after these frames have run.
  Step(2);
  const CMobSpriteSheet* end = high->GetAnimation(eZibbleAnimEnd);
  ASSERT_EQ(high->GetCurAnim(), eZibbleAnimEnd);
  EXPECT_LT(end->getColor().r, 255) << "it darkens as it dies";
  ASSERT_TRUE(RunUntil([&] { return !high->IsAlive(); }, 2));
  EXPECT_EQ(g_nCoins, 5) << "a firecracker kill pays";
  EXPECT_EQ(g_nDeadZibbles, 1);
}

TEST_F(ItemEffects, AtMostOneZibbleNoiseInTenSeconds) {
  BuildSoundTable();
  // One global holds the time of the last noise for all zibbles, so it is put back before the
  // walkers are made.
  g_nLastZibbleSoundTime = 0;
  for (int i = 0; i < 5; ++i) Spawn(eZibbleWalker, 0.1f * i);
  Run(1);
  int noises = 0;
  // The log holds other operations and effects too, so both the operation and the path are tested.
  for (const auto& entry : harness->audio().log()) {
    if (entry.op == engine::RecordingAudio::Op::PlayEffect &&
        entry.path.find("pw_zibble_noise") != std::string::npos) {
      ++noises;
    }
  }
  EXPECT_EQ(noises, 1);
  // The global started at 0, so a recent value shows that the noise recorded its time.
  EXPECT_GE(g_nLastZibbleSoundTime, GetTimeInSeconds() - 2);
}

}  // namespace
}  // namespace zibbletest
