// The Survival clock with its crystal per new minute beyond the best run, and the
// floating reward numbers.
#include <vector>

#include "HudFixture.h"
#include "engine/LabelBMFont.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/CMobSpriteSheet.h"

namespace hudtest {
namespace {

// Checks two parts of the HUD: the Survival clock that pays crystals for new minutes, and the
// numbers that float up from queued rewards. StartRun sets the mode and the best time before it
// builds the HUD, then RunUntil steps the engine and the clock together up to a given time. The
// tests talk to the HUD through shared globals as well as calls: the best time, the crystal count
// and the reward queue are set or read around UpdateSurvival and UpdateRewards.
class SurvivalTest : public HudTest {
 protected:
  void StartRun(uint32_t best) {
    g_eGameMode = eGameModeSurvival;
    g_nBestSurvivalTime = best;
    ASSERT_TRUE(InitHud(true));
    hud->StartSurvivalRun();
  }
  // Play frames of dt until the clock reads `seconds`.
  void RunUntil(float seconds, float dt = 0.25f) {
    // Stops on the first frame at or past the target, so the clock may overshoot by up to one dt.
    // The tests leave room for that, or pass a smaller dt where the moment matters.
    while (hud->GetSurvivalTime() < seconds) {
      Step(dt);
      hud->UpdateSurvival(dt);
    }
  }
};

TEST_F(SurvivalTest, StartShowsTheClockTheBestTimeAndMovesTheLevelLabel) {
  StartRun(150);
  EXPECT_TRUE(hud->GetSurvivalTimeLabel()->isVisible());
  EXPECT_TRUE(hud->GetBestTimeLabel()->isVisible());
  EXPECT_EQ(hud->GetSurvivalTimeLabel()->getString(), "00:00");
  // 150 s is 2 * 60 + 30, hence 02:30.
  EXPECT_EQ(hud->GetBestTimeLabel()->getString(), "BEST  02:30");
  EXPECT_EQ(hud->GetLevelLabel()->getPositionX(), S(90));
  EXPECT_EQ(hud->GetLevelLabel()->getPositionY(), Y(90));
}

TEST_F(SurvivalTest, ClockRunsAndABetterRunBecomesTheBest) {
  StartRun(60);
  RunUntil(59.9f, 0.1f);
  EXPECT_EQ(hud->GetSurvivalTimeLabel()->getString(), "00:59");
  // At about 59.9 s the run is still behind the best of 60, so the stored best must not move yet.
  EXPECT_EQ(g_nBestSurvivalTime, 60u);
  RunUntil(75.5f);
  EXPECT_EQ(hud->GetSurvivalTimeLabel()->getString(), "01:15");
  EXPECT_EQ(hud->GetBestTimeLabel()->getString(), "BEST  01:15");
  // Both the label and the stored best drop the fraction: 75.5 s counts as 75, which is 01:15.
  EXPECT_EQ(g_nBestSurvivalTime, 75u);
}

// One crystal for each minute beyond the best run: it flies from the clock to the
// crystal counter in 1 s, is paid on landing and sparkles once.
TEST_F(SurvivalTest, CrystalPerNewMinuteBeyondTheBestRun) {
  struct Case {
    uint32_t best;
    // The first minute mark past the best, best / 60 + 1 in whole numbers: 59 gives 1, 60 gives 2,
    // 179 gives 3 and 180 gives 4. A best of exactly 60 has already used up minute 1.
    int firstMinute;
  } const cases[] = {{0, 1}, {59, 1}, {60, 2}, {150, 3}, {179, 3}, {180, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.best);
    hud = nullptr;
    // Set again for each case, because the one before ends with 12.
    g_nCrystals = 10;
    StartRun(c.best);
    const float first = 60.0f * c.firstMinute;
    RunUntil(first - 0.5f);
    EXPECT_EQ(g_nCrystals, 10);
    EXPECT_FALSE(hud->GetCrystalIcon()->isVisible());

    RunUntil(first + 0.5f);
    EXPECT_TRUE(hud->GetCrystalIcon()->isVisible());
    EXPECT_EQ(g_nCrystals, 10);  // still flying
    RunUntil(first + 1.5f);
    EXPECT_EQ(g_nCrystals, 11);
    EXPECT_FALSE(hud->GetCrystalIcon()->isVisible());

    // The best time rises along with the clock during a run, yet the following minute must still
    // pay its crystal.
    RunUntil(first + 60 + 1.5f);
    EXPECT_EQ(g_nCrystals, 12);
  }
}

TEST_F(SurvivalTest, CrystalFliesToTheCounterThenSparklesOnce) {
  StartRun(0);
  // Steps of 0.1 s catch the icon just after take-off, while its scale is still close to the
  // starting value.
  RunUntil(60.1f, 0.1f);
  CMobSprite* icon = hud->GetCrystalIcon();
  ASSERT_TRUE(icon->isVisible());
  EXPECT_NEAR(icon->getScale(), 0.2f, 0.1f);
  RunUntil(60.6f, 0.1f);
  EXPECT_GT(icon->getScale(), 0.5f);
  EXPECT_LT(icon->getPositionX(), S(384));
  EXPECT_GT(icon->getPositionY(), Y(90));

  CMobSpriteSheet* sparkle = hud->GetCrystalWinAnim();
  EXPECT_FALSE(sparkle->isVisible());
  RunUntil(61.3f, 0.1f);
  // StartRun does not set the crystal count, so a total of 1 relies on it being 0 at the start.
  EXPECT_EQ(g_nCrystals, 1);
  EXPECT_TRUE(sparkle->isVisible());
  EXPECT_TRUE(sparkle->isPlaying());
  // Long enough for the sparkle to play through; hidden and stopped at the end means that it does
  // not loop.
  RunUntil(63, 1.0f / 30);
  EXPECT_FALSE(sparkle->isVisible());
  EXPECT_FALSE(sparkle->isPlaying());
}

// Reward numbers float 48 design units up in 0.2 s, fade in 0.2 s and are removed.
TEST_F(HudTest, RewardNumbersRiseFadeAndVanish) {
  ASSERT_TRUE(InitHud());
  // Taken before the rewards are added, so that the last check can show that the labels have left
  // the scene too.
  const size_t children = scene->getChildrenCount();
  AddRewardInfo(200, 600, 5, 0);
  AddRewardInfo(400, 700, 12, 0);
  hud->UpdateRewards();
  EXPECT_EQ(g_nNumRewardInfo, 0);
  ASSERT_EQ(hud->GetNumRewardLabels(), 2);
  ASSERT_EQ(scene->getChildrenCount(), children + 2);

  std::vector<engine::LabelBMFont*> labels;
  // Type and z order 2000 together tell the reward numbers from the scene's other children.
  for (engine::Node* child : scene->getChildren())
    if (auto* label = dynamic_cast<engine::LabelBMFont*>(child); label && child->getZOrder() == 2000)
      labels.push_back(label);
  ASSERT_EQ(labels.size(), 2u);
  engine::LabelBMFont* five = labels[0]->getString() == "5" ? labels[0] : labels[1];
  EXPECT_EQ(five->getString(), "5");
  EXPECT_EQ(five->getColor(), engine::Rgb(251, 190, 0));
  EXPECT_EQ(five->getPosition(), engine::Vec2(S(200), Y(600)));

  for (int i = 0; i < 6; ++i) Step(1.0f / 30);  // 0.2 s: risen, not faded
  EXPECT_NEAR(five->getPositionY(), Y(600) + S(48), 1e-3f);
  EXPECT_NEAR(five->getOpacity(), 255, 1);
  // Three more frames are 0.1 s, half of the fade: 255 / 2 is about 128.
  for (int i = 0; i < 3; ++i) Step(1.0f / 30);
  EXPECT_NEAR(five->getOpacity(), 128, 2);
  hud->UpdateRewards();
  // A label that is still fading must survive an update.
  EXPECT_EQ(hud->GetNumRewardLabels(), 2);
  for (int i = 0; i < 3; ++i) Step(1.0f / 30);
  hud->UpdateRewards();
  EXPECT_EQ(hud->GetNumRewardLabels(), 0);
  EXPECT_EQ(scene->getChildrenCount(), children);
}

// A full queue turns into 32 labels. A reward that arrives while these float is taken off the
// queue and dropped, not kept for later, so the queue still ends empty.
TEST_F(HudTest, RewardsBeyondThirtyTwoFloatingAreDropped) {
  ASSERT_TRUE(InitHud());
  for (int i = 0; i < kMaxRewardInfo; ++i) AddRewardInfo(10 * i, 500, 1, 0);
  hud->UpdateRewards();
  EXPECT_EQ(hud->GetNumRewardLabels(), 32);
  const size_t children = scene->getChildrenCount();

  AddRewardInfo(100, 500, 3, 0);  // the 33rd, while 32 still float
  hud->UpdateRewards();
  EXPECT_EQ(hud->GetNumRewardLabels(), 32);
  EXPECT_EQ(g_nNumRewardInfo, 0);
  EXPECT_EQ(scene->getChildrenCount(), children);

  // 13 frames are about 0.43 s, just past the 0.4 s of rise and fade, so all 32 have finished.
  for (int i = 0; i < 13; ++i) Step(1.0f / 30);
  AddRewardInfo(100, 500, 3, 0);
  hud->UpdateRewards();  // the finished ones go first, so this one shows
  EXPECT_EQ(hud->GetNumRewardLabels(), 1);
}

TEST_F(HudTest, RewardWithoutCoinsShowsNoNumber) {
  ASSERT_TRUE(InitHud());
  AddRewardInfo(300, 300, 0, 2);
  hud->UpdateRewards();
  ASSERT_EQ(hud->GetNumRewardLabels(), 1);
  // Without this flag the test would pass even if the loop met no label.
  bool found = false;
  for (engine::Node* child : scene->getChildren())
    if (auto* label = dynamic_cast<engine::LabelBMFont*>(child); label && child->getZOrder() == 2000) {
      EXPECT_EQ(label->getString(), "");
      found = true;
    }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace hudtest
