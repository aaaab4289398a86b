// How long decals stay, how they fade, and the bug-spray clouds as hit areas.
#include <cmath>

#include "DecalFixture.h"

namespace decaltest {
namespace {

// Times in seconds: hold is spent at full opacity, then fade runs down to removal, so a decal's
// life is their sum.
struct Timing {
  eDecalType type;
  float hold;
  float fade;
};

// Lives range from 0.14 s for the blood splat to 2.0 s for the ground and screen splats. Loops
// that wait for a decal to vanish must run longer than that.
const Timing kTimings[] = {
    {eDecalGroundSplat, 1.2f, 0.8f}, {eDecalBloodSplat, 0.12f, 0.02f}, {eDecalScreenSplat, 1.2f, 0.8f},
    {eDecalKnifeSlash, 0.8f, 0.6f},  {eDecalSaucerZipTrail, 0.4f, 0.4f}, {eDecalMallet, 0.6f, 0.8f},
    {eDecalShoe, 0.6f, 0.8f},        {eDecalBugSpray, 1.2f, 0.4f},
};

// Every type holds at full opacity, then fades from fade / 0.8 of full towards
// nothing, and is removed when its fade has run out.
TEST_F(DecalTest, EveryTypeHoldsThenFadesAgainstTheSameFullLength) {
  // The blood splat fades for only 0.02 s, which a 1/30 s frame could step over entirely; at 1/100
  // s it spans about two steps.
  constexpr float dt = 1.0f / 100;
  for (const Timing& t : kTimings) {
    SCOPED_TRACE(kFiles[t.type]);
    ASSERT_TRUE(Add(t.type));
    manager->update(dt);  // shows it and ages it by one frame
    ASSERT_EQ(AllDecals().size(), 1u);
    engine::Sprite* sprite = AllDecals()[0];

    // Time starts at one step because the update that showed the decal has already aged it. A
    // value of -1 means the event has not been seen yet.
    float elapsed = dt, fadeStart = -1, firstFaded = 0, gone = -1;
    int previous = 255;
    // The 3 s cap ends the loop if a decal never goes. Leaving as soon as the live count is 0 also
    // means the sprite is not read after its removal.
    while (elapsed < 3.0f && gone < 0) {
      if (sprite->getOpacity() < 255 && fadeStart < 0) {
        fadeStart = elapsed;
        firstFaded = sprite->getOpacity();
      }
      EXPECT_LE(sprite->getOpacity(), previous) << "at " << elapsed;
      previous = sprite->getOpacity();
      manager->update(dt);
      elapsed += dt;
      if (manager->GetLiveCount() == 0) gone = elapsed;
    }
    ASSERT_GT(gone, 0);
    EXPECT_TRUE(AllDecals().empty());
    EXPECT_NEAR(gone, t.hold + t.fade, 2.5f * dt);
    ASSERT_GT(fadeStart, 0);
    EXPECT_NEAR(fadeStart, t.hold + dt, 1.5f * dt);
    // Fades share a 0.8 s scale, so short ones begin with a jump. After one step the ground splat
    // is at 0.79 / 0.8 x 255, about 252, but the saucer trail is at 0.39 / 0.8 x 255, about 124.
    EXPECT_NEAR(firstFaded, (t.fade - dt) / 0.8f * 255, 3);
  }
}

TEST_F(DecalTest, DecalsMadeTogetherAgeTogetherWhileOthersAreRemoved) {
  // The mallets go first so that they sit ahead of the splats in the list. They last 1.4 s against
  // 2.0 s, so they are removed while the splats live on.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Add(eDecalMallet, {float(i), 0}));
  manager->update(kDt);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Add(eDecalGroundSplat, {float(10 + i), 0}));
  manager->update(kDt);
  ASSERT_EQ(manager->GetLiveCount(), 8);
  int frames = 0;
  while (manager->GetLiveCount() > 4 && frames < 120) {
    manager->update(kDt);
    ++frames;
  }
  // The mallet prints all went in one frame; the splats behind them lost no frame.
  ASSERT_EQ(manager->GetLiveCount(), 4);
  for (engine::Sprite* splat : Decals(layer)) EXPECT_EQ(TypeOf(splat), eDecalGroundSplat);
  // By now the splats are fading by about 11 opacity units a frame, so one that missed an update
  // during the removals would differ from the rest.
  const int opacity = Decals(layer)[0]->getOpacity();
  for (engine::Sprite* splat : Decals(layer)) EXPECT_EQ(splat->getOpacity(), opacity);
  // The loop stops at the first change from 4, so the zero below means that all four splats went
  // in the same frame.
  while (manager->GetLiveCount() == 4 && frames < 240) {
    manager->update(kDt);
    ++frames;
  }
  EXPECT_EQ(manager->GetLiveCount(), 0);
}

TEST_F(DecalTest, GroundSplatSampledAtThirtyFramesASecond) {
  ASSERT_TRUE(Add(eDecalGroundSplat));
  manager->update(kDt);
  engine::Sprite* splat = Decals(layer).at(0);
  // During the fade the opacity is (2.0 - t) / 0.8 x 255: at 1.4 s that is 191, at 1.8 s it is 63.
  const struct { float at; int opacity; } kSamples[] = {
      {0.5f, 255}, {1.15f, 255}, {1.4f, 191}, {1.6f, 127}, {1.8f, 63}, {1.95f, 15},
  };
  float t = kDt;
  for (const auto& sample : kSamples) {
    // Stopping half a frame early lands on the frame nearest to the sample time.
    while (t < sample.at - kDt / 2) {
      manager->update(kDt);
      t += kDt;
    }
    // One frame of fading is 255 / 0.8 / 30, about 10.6, so a tolerance of 12 allows for being one
    // frame off.
    EXPECT_NEAR(splat->getOpacity(), sample.opacity, 12) << "at " << sample.at;
  }
  while (t < 2.0f + 2 * kDt) {
    manager->update(kDt);
    t += kDt;
  }
  EXPECT_EQ(manager->GetLiveCount(), 0);
  EXPECT_TRUE(Decals(layer).empty());
}

TEST_F(DecalTest, BugSprayCloudIsAHitAreaOnlyWhileHeld) {
  ASSERT_TRUE(Add(eDecalBugSpray, {300, 400}, 2, 0, {250, 500}));
  manager->update(kDt);
  ASSERT_EQ(manager->GetSprayCloudCount(), 1);

  engine::Vec2 at, second;
  ASSERT_TRUE(manager->GetFirstBugSpray(at, second));
  EXPECT_EQ(at, engine::Vec2(300, 400));
  EXPECT_EQ(second, engine::Vec2(250, 500));
  EXPECT_FALSE(manager->GetNextBugSpray(at, second));

  // Held for 1.2 s; then it still fades on screen but no longer hits.
  float t = kDt;
  // GetFirstBugSpray starts a new walk on each pass, so the loop ends with the first frame in
  // which the cloud is no longer held.
  while (manager->GetFirstBugSpray(at, second)) {
    manager->update(kDt);
    t += kDt;
  }
  EXPECT_NEAR(t, 1.2f, 1.5f * kDt);
  // One more frame lets the fade reach the sprite; 0.4 / 0.8 x 255 is about 127.
  manager->update(kDt);
  t += kDt;
  engine::Sprite* cloud = Decals(layer).at(0);
  EXPECT_NEAR(cloud->getOpacity(), 127, 12) << "a short fade starts at about half opacity";
  // The cloud count includes fading clouds, while the walk skips them, so the two differ here on
  // purpose.
  EXPECT_EQ(manager->GetSprayCloudCount(), 1);
  // Marker values show that a walk which finds nothing does not write to its outputs.
  at = {-1, -1};
  EXPECT_FALSE(manager->GetFirstBugSpray(at, second));
  EXPECT_EQ(at, engine::Vec2(-1, -1));

  while (t < 1.6f + 2 * kDt) {
    manager->update(kDt);
    t += kDt;
  }
  EXPECT_EQ(manager->GetSprayCloudCount(), 0);
  EXPECT_EQ(manager->GetLiveCount(), 0);
}

TEST_F(DecalTest, SprayWalkVisitsHeldCloudsInListOrderSkippingOtherDecals) {
  // Each cloud's second point is a tenth of its first, so the loop below can tell that both
  // outputs come from the same cloud.
  ASSERT_TRUE(Add(eDecalBugSpray, {10, 10}, 2, 0, {1, 1}));
  ASSERT_TRUE(Add(eDecalGroundSplat, {20, 20}));
  ASSERT_TRUE(Add(eDecalBugSpray, {30, 30}, 2, 0, {3, 3}));
  ASSERT_TRUE(Add(eDecalMallet, {40, 40}));
  manager->update(kDt);
  ASSERT_TRUE(Add(eDecalBugSpray, {50, 50}, 2, 0, {5, 5}));
  manager->update(kDt);
  EXPECT_EQ(manager->GetSprayCloudCount(), 3);

  std::vector<float> seen;
  engine::Vec2 at, second;
  // GetNextBugSpray takes no position, so the manager remembers where the walk is. Only one walk
  // can run at a time, and GetFirstBugSpray begins it again.
  for (bool more = manager->GetFirstBugSpray(at, second); more; more = manager->GetNextBugSpray(at, second)) {
    EXPECT_EQ(second.x * 10, at.x);
    seen.push_back(at.x);
  }
  EXPECT_EQ(seen, (std::vector<float>{10, 30, 50}));
  EXPECT_FALSE(manager->GetNextBugSpray(at, second)) << "the walk stays over";

  // The walk can be started again.
  ASSERT_TRUE(manager->GetFirstBugSpray(at, second));
  EXPECT_EQ(at.x, 10);
}

TEST_F(DecalTest, SprayWalkWithoutCloudsLeavesOutputsAlone) {
  ASSERT_TRUE(Add(eDecalGroundSplat));
  manager->update(kDt);
  engine::Vec2 at(7, 8), second(9, 10);
  EXPECT_FALSE(manager->GetFirstBugSpray(at, second));
  // Asking for the next cloud after a failed first call is allowed and must also leave both points
  // as they were.
  EXPECT_FALSE(manager->GetNextBugSpray(at, second));
  EXPECT_EQ(at, engine::Vec2(7, 8));
  EXPECT_EQ(second, engine::Vec2(9, 10));
}

}  // namespace
}  // namespace decaltest
