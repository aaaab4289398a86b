// An item's intro, active phase and outro: how long each lasts, what the clock
// waits for, pausing and resuming, the sounds and the health the boosts give.
#include <string>
#include <vector>

#include "globals/Globals.h"
#include "ItemWorld.h"
#include "sound/SoundTable.h"
#include "engine/LabelBMFont.h"
#include "zidoda/CMobSpriteSheet.h"
#include "zidoda/MobLayout.h"

namespace itemtest {
namespace {

using ItemPhases = ItemWorld;

// Animations are indexed by phase: 0 is the intro, 1 the active phase, 2 the outro. The sheet
// isn't checked for null, so use this only for items that have one for the active phase.
CMobSpriteSheet* Active(const CPowerUp* item) { return item->GetAnimation(1); }

TEST_F(ItemPhases, TheKnifeCountsFiveWholeSecondsDown) {
  CPowerUp* knife = Drop(ePowerUpKnife);
  ASSERT_NE(knife, nullptr);
  // Seeded with the text right after the drop, so the 5 is already counted and back() is valid on
  // the first pass.
  std::vector<std::string> shown{knife->GetCountLabel()->getString()};
  float seconds = 0;
  // The 7 second cap keeps a knife that never ends from hanging the test; the time check below
  // then fails.
  while (knife->IsActive() && seconds < 7) {
    Step();
    seconds += kDt;
    const std::string& text = knife->GetCountLabel()->getString();
    // A text counts only while the label is visible and only when it changes, so a visible 0 at
    // the end would break the expected list.
    if (knife->GetCountLabel()->isVisible() && text != shown.back()) shown.push_back(text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  EXPECT_NEAR(seconds, 5.0f, 0.25f) << "five seconds and the one-tick phase steps";
  EXPECT_FALSE(knife->GetCountLabel()->isVisible());
}

TEST_F(ItemPhases, TheSprayClockRunsOnlyWhileTheFingerIsDown) {
  CPowerUp* spray = Drop(ePowerUpSpray);
  ASSERT_NE(spray, nullptr);
  // A dropped spray starts delayed, so three seconds go by and the full 6 still shows.
  Run(3);
  EXPECT_EQ(spray->GetElapsed(), 0);
  EXPECT_EQ(spray->GetCountLabel()->getString(), "6");

  items->SetDelayedStart(ePowerUpSpray, false);  // finger down
  Run(2.1f);
  EXPECT_NEAR(spray->GetElapsed(), 2.1f, 2 * kDt);
  // The label rounds up: 6 - 2.1 leaves 3.9 seconds, shown as 4.
  EXPECT_EQ(spray->GetCountLabel()->getString(), "4");
  items->SetDelayedStart(ePowerUpSpray, true);  // lifted
  const float held = spray->GetElapsed();
  Run(3);
  EXPECT_EQ(spray->GetElapsed(), held);

  items->SetDelayedStart(ePowerUpSpray, false);
  // About 3.9 of the six seconds are left, so 4.3 is enough only if the lifted time was not
  // counted.
  EXPECT_TRUE(RunUntil([&] { return !spray->IsActive(); }, 4.3f));
  EXPECT_FALSE(items->IsHandItemActive());
}

TEST_F(ItemPhases, ADroppedItemWaitsForPlayToResume) {
  // Activated straight through the manager, the item stays held, with its clock at 0, until
  // Resume.
  ASSERT_TRUE(items->ActivatePowerUp(ePowerUpKnife, Design(384, 600)));
  CPowerUp* knife = items->GetActivePowerUp(ePowerUpKnife);
  Run(2);
  EXPECT_TRUE(knife->IsHeld());
  EXPECT_EQ(knife->GetElapsed(), 0);
  items->Resume();
  Run(1);
  EXPECT_FALSE(knife->IsHeld());
  EXPECT_GT(knife->GetElapsed(), 0.9f);
}

TEST_F(ItemPhases, HealthBoostsAddTheirHealthAsTheyEnd) {
  struct Case {
    ePowerUpType type;
    int before, after, sound;
  };
  // The columns are type, health before, health after and the index of the sound. The first boost
  // adds 20: 50 becomes 70, while 90 would become 110 and is capped at 100.
  const Case cases[] = {
      {ePowerUpHealth1, 90, 100, 69}, {ePowerUpHealth1, 50, 70, 69}, {ePowerUpHealth2, 10, 100, 70}};
  for (const Case& c : cases) {
    g_nHealthLeft = c.before;
    // Two rows share sound 69, so without clearing the log the second would count two plays.
    harness->audio().clearLog();
    CPowerUp* boost = Drop(c.type);
    ASSERT_NE(boost, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !boost->IsActive(); }, 0.5f));
    EXPECT_EQ(g_nHealthLeft, c.after) << c.type << " at " << c.before;
    EXPECT_EQ(harness->audio().playCount(GetSoundFileName(c.sound)), 1);
  }
}

TEST_F(ItemPhases, PausingTheFanStopsItsLoopAndClockResumingContinuesAtTheSameFrame) {
  CPowerUp* fan = Drop(ePowerUpFan);
  ASSERT_NE(fan, nullptr);
  ASSERT_TRUE(RunUntil([&] { return fan->GetState() == CPowerUp::kStateIdle; }, 2));
  EXPECT_TRUE(IsLooping("item_fan_loop.ogg"));
  Run(1.1f);
  items->Pause();
  // Both values are read after Pause, so they must match exactly however long the pause lasts.
  const int frame = Active(fan)->getCurFrame();
  const float elapsed = fan->GetElapsed();
  Run(2);
  EXPECT_FALSE(Active(fan)->isPlaying());
  EXPECT_EQ(Active(fan)->getCurFrame(), frame);
  EXPECT_EQ(fan->GetElapsed(), elapsed);

  items->Resume();
  EXPECT_TRUE(Active(fan)->isPlaying());
  // No time has run since Resume, so a restart from the first frame would show here.
  EXPECT_EQ(Active(fan)->getCurFrame(), frame);
  Run(0.2f);
  EXPECT_NE(Active(fan)->getCurFrame(), frame);

  // 15 s in all, then the intro runs backwards and the hum stops.
  Run(15 - elapsed - 0.3f);
  // The clock stood at elapsed when paused and has since run 0.2 s and then 15 - elapsed - 0.3 s.
  // That makes 14.9 s, so the fan is still idle with about 0.1 s to go. The two paused seconds
  // don't count.
  EXPECT_EQ(fan->GetState(), CPowerUp::kStateIdle);
  ASSERT_TRUE(RunUntil([&] { return fan->GetState() == CPowerUp::kStateOutro; }, 0.3f));
  EXPECT_FALSE(IsLooping("item_fan_loop.ogg"));
  EXPECT_TRUE(fan->GetAnimation(2)->isVisible());
  ASSERT_TRUE(RunUntil([&] { return !fan->IsActive(); }, 1));
  EXPECT_FALSE(fan->GetAnimation(2)->isVisible());
  EXPECT_FALSE(items->IsLineItemActive());
}

TEST_F(ItemPhases, TheFirecrackerBlastsShakesAndItsSmokeFades) {
  CPowerUp* cracker = Drop(ePowerUpFirecracker);
  ASSERT_NE(cracker, nullptr);
  ASSERT_TRUE(RunUntil([&] { return cracker->GetState() == CPowerUp::kStateIdle; }, 0.5f));
  EXPECT_EQ(harness->audio().playCount("item_firecracker.ogg"), 1);
  EXPECT_FLOAT_EQ(g_fScreenShakeTime, 1.2f);
  EXPECT_TRUE(Active(cracker)->isVisible());
  EXPECT_FALSE(cracker->GetAnimation(0)->isVisible());

  ASSERT_TRUE(RunUntil([&] { return cracker->GetState() == CPowerUp::kStateOutro; }, 2)) << "the blast plays once";
  CMobSpriteSheet* smoke = cracker->GetAnimation(2);
  EXPECT_FALSE(Active(cracker)->isVisible());
  Run(0.5f);
  EXPECT_TRUE(smoke->isVisible());
  // Half of 255 after half a second means the fade takes about one second; the margin of 12 allows
  // for roughly 0.05 s of drift. The 0.6 s below covers the other half.
  EXPECT_NEAR(smoke->getOpacity(), 127, 12);
  ASSERT_TRUE(RunUntil([&] { return !cracker->IsActive(); }, 0.6f));
  EXPECT_FALSE(smoke->isVisible());
}

TEST_F(ItemPhases, GumScalesWithItsPlaceAndFadesAfterItsFourteenSeconds) {
  CPowerUp* gum = Drop(ePowerUpGum, Design(384, 500));
  ASSERT_NE(gum, nullptr);
  EXPECT_FLOAT_EQ(Active(gum)->getScaleX(), CalcScaleBasedOnScaledY(static_cast<int>(S(500))) * kScale);
  // Longer than the gum's fourteen seconds, so a clock that had started by itself would have ended
  // it.
  Run(20);
  EXPECT_TRUE(gum->IsActive()) << "nothing stepped in";
  // The piece itself is passed here, not its type, since several pieces of gum can lie at once.
  items->SetDelayedStart(gum, false);
  Run(14.5f);
  // Half a second past the fourteen, the gum is partway through its fade. It fades on its active
  // sheet, not on a separate outro sheet.
  EXPECT_EQ(gum->GetState(), CPowerUp::kStateOutro);
  EXPECT_LT(Active(gum)->getOpacity(), 255);
  EXPECT_TRUE(Active(gum)->isVisible());
  ASSERT_TRUE(RunUntil([&] { return !gum->IsActive(); }, 0.6f));
  EXPECT_FALSE(Active(gum)->isVisible());
}

TEST_F(ItemPhases, StoppingEndsAnItemAtOnce) {
  CPowerUp* fan = Drop(ePowerUpFan);
  CPowerUp* knife = Drop(ePowerUpKnife);
  // Waits for the loop to start, so that StopAll has a running sound to end.
  ASSERT_TRUE(RunUntil([&] { return IsLooping("item_fan_loop.ogg"); }, 2));
  items->StopAll();
  for (CPowerUp* item : {fan, knife}) {
    EXPECT_FALSE(item->IsActive());
    EXPECT_EQ(item->GetState(), CPowerUp::kStateInPool);
    for (int phase = 0; phase < 3; ++phase) {
      const CMobSpriteSheet* anim = item->GetAnimation(phase);
      // An item may lack a sheet for some phase; a null one counts as hidden.
      EXPECT_TRUE(!anim || !anim->isVisible()) << item->GetType() << " phase " << phase;
    }
  }
  EXPECT_FALSE(knife->GetCountLabel()->isVisible());
  EXPECT_FALSE(IsLooping("item_fan_loop.ogg"));
  EXPECT_FALSE(items->IsLineItemActive());
  EXPECT_FALSE(items->IsHandItemActive());
}

}  // namespace
}  // namespace itemtest
