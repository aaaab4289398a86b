// The ship's stages: flying in, drifting during the battle, the lights.
#include <algorithm>

#include "play/CZibbleManager.h"
#include "globals/Globals.h"
#include "MothershipWorld.h"
#include "engine/SpriteFrameCache.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobLayout.h"

namespace mothershiptest {
namespace {

using Stage = CMothership;

class StageTest : public MothershipWorld {};

TEST_F(StageTest, FliesInGrowingThenStartsTheBattle) {
  ASSERT_TRUE(Launch());
  const CMothershipPictures& pictures = ship->GetPictures();
  EXPECT_FALSE(pictures.GetBase()->isVisible());  // nothing shows before the first frame
  Step();
  EXPECT_EQ(g_nMothershipStage, Stage::kStageArrive);
  EXPECT_TRUE(pictures.GetBase()->isVisible());
  EXPECT_TRUE(pictures.GetLights()->isVisible());
  for (int door = 0; door < CMothership::kDoors; ++door) {
    EXPECT_TRUE(pictures.GetDoorPicture(door, 0)->isVisible()) << door;
    EXPECT_FALSE(pictures.GetDoorPicture(door, 1)->isVisible()) << door;
  }
  // The first frame only enters the arrival: the scale is still exactly its starting value.
  EXPECT_FLOAT_EQ(ship->GetScale(), 0.5f);

  int toggles = 0;
  bool lights = ship->IsLightsOn();
  // Thirty frames of 1/30 s make one second, half the flight. At one switch per 0.133 s that gives
  // 1 / 0.133 = 7.5 toggles, hence 7 with a tolerance of 1.
  for (int frame = 1; frame <= 30; ++frame) {
    Step();
    if (ship->IsLightsOn() != lights) ++toggles;
    lights = ship->IsLightsOn();
    EXPECT_EQ(pictures.GetLights()->isVisible(), lights);
  }
  // Halfway down: y from 237 towards 436, scale from 0.5 towards 1.
  EXPECT_NEAR(ship->GetPos().y, 337, 1);
  EXPECT_NEAR(ship->GetScale(), 0.75f, 0.01f);
  EXPECT_NEAR(toggles, 7, 1);  // every 0.133 s
  // The ship's position is in layout units with y down, the picture's in screen pixels with y up:
  // x = 384 * 0.75 = 288, and y is taken from kHeight after scaling.
  const CMobSprite* base = pictures.GetBase();
  EXPECT_EQ(base->getPosition(),
            engine::Vec2(288, static_cast<float>(kHeight - MobScaleCoord(ship->GetPos().y, kScale))));
  EXPECT_FLOAT_EQ(base->getScale(), ship->GetScale() * kScale);

  ASSERT_TRUE(RunUntil([] { return g_nMothershipStage == Stage::kStageBattle; }, 1.1f));
  EXPECT_EQ(ship->GetPos(), engine::Vec2(384, 436));
  EXPECT_FLOAT_EQ(ship->GetScale(), 1);
  EXPECT_FLOAT_EQ(ship->GetVelX(), -384);
  EXPECT_EQ(ship->GetDoorPhase(), CMothership::kDoorsClosed);
  EXPECT_EQ(ship->GetGunPhase(), CMothership::kGunClosed);
  // The first waits vary from run to run, so only their ranges can be checked.
  EXPECT_GE(ship->GetDoorTimer(), 1.2f);
  EXPECT_LE(ship->GetDoorTimer(), 2.4f);
  EXPECT_GE(ship->GetGunTimer(), 3.0f);
  EXPECT_LE(ship->GetGunTimer(), 6.0f);
  EXPECT_FALSE(ship->IsDone());
}

TEST_F(StageTest, DriftsFromEdgeToEdge) {
  ASSERT_TRUE(LaunchIntoBattle());
  float minX = 384, maxX = 384;
  bool turnedAtLeft = false, turnedAtRight = false;
  for (int frame = 0; frame < 120; ++frame) {  // 4 s: left edge after 1 s, right edge after 3 s
    Step();
    const float x = ship->GetPos().x;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    // The exact comparison holds only if the ship is set onto the edge itself and turns round in
    // that same frame. A ship that overshot would leave the flag false.
    if (x == 0) turnedAtLeft = ship->GetVelX() == 384;
    if (x == 768) turnedAtRight = ship->GetVelX() == -384;
    EXPECT_EQ(ship->GetPos().y, 436);
  }
  EXPECT_EQ(minX, 0);
  EXPECT_EQ(maxX, 768);
  EXPECT_TRUE(turnedAtLeft);
  EXPECT_TRUE(turnedAtRight);
  EXPECT_EQ(ship->GetPictures().GetBase()->getPositionX(), MobScaleCoord(ship->GetPos().x, kScale));
}

TEST_F(StageTest, PausedShipStandsStillAndLetsTapsThrough) {
  ASSERT_TRUE(LaunchIntoBattle());
  ship->SetPaused(true);
  const engine::Vec2 pos = ship->GetPos();
  const float doorTimer = ship->GetDoorTimer(), gunTimer = ship->GetGunTimer();
  // Three seconds outlast the longest first door wait of 2.4 s, so a door timer that kept running
  // would show up.
  Run(3);
  EXPECT_EQ(ship->GetPos(), pos);
  EXPECT_EQ(ship->GetDoorTimer(), doorTimer);
  EXPECT_EQ(ship->GetGunTimer(), gunTimer);
  EXPECT_EQ(CountChildren(eZibbleSaucer), 0);
  TapPart(0);
  EXPECT_EQ(ship->GetDoorHits(0), 0);
  EXPECT_EQ(touchesBelow, 1);

  ship->SetPaused(false);
  Step();
  // At 384 units a second one frame moves the ship by 12.8, enough to tell that it flies again.
  EXPECT_NE(ship->GetPos(), pos);
}

TEST_F(StageTest, LeavingTheScreenTakesItsSaucersAndFramesAlong) {
  ASSERT_TRUE(LaunchIntoBattle());
  ASSERT_TRUE(RunUntil([this] { return CountChildren(eZibbleSaucer) > 0; }, 4));
  ASSERT_GT(CZibbleManager::GetManager()->GetZibbleCount(), 0);
  // Worked out before Remove, which clears the ship pointer. For a ship at (384, 436) this is
  // (166, 425), on screen (124.5, 318.75), inside the left door. After the removal a tap there has
  // to reach the layer below.
  const engine::Vec2 door = ship->GetPos() + engine::Vec2(-218, -11);
  Remove();
  EXPECT_EQ(CZibbleManager::GetManager()->GetZibbleCount(), 0);
  EXPECT_EQ(engine::SpriteFrameCache::instance().getSpriteFrame("mothership_sparks.png"), nullptr);
  TapScreen(door * kScale);
  EXPECT_EQ(touchesBelow, 1);
  // One more frame has to run without the removed ship.
  Step();
}

}  // namespace
}  // namespace mothershiptest
