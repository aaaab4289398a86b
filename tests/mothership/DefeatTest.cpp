// Wrecking all four parts: the explosion and the end of the battle.
#include "globals/Globals.h"
#include "MothershipWorld.h"
#include "zidoda/CMobSpriteSheet.h"

namespace mothershiptest {
namespace {

class DefeatTest : public MothershipWorld {};

TEST_F(DefeatTest, WreckedShipExplodesAndIsDoneTwoSecondsLater) {
  ASSERT_TRUE(LaunchIntoBattle());
  // DoDamage hits the parts that can take damage at that moment. A closed gun cannot, so this
  // wrecks the three doors and leaves the battle running.
  ship->DoDamage(15);  // the doors; the gun is closed
  ASSERT_TRUE(RunUntil([this] { return ship->GetGunPhase() == CMothership::kGunAiming; }, 7));
  EXPECT_EQ(g_nMothershipStage, CMothership::kStageBattle);
  ship->DoDamage(15);
  EXPECT_EQ(g_nMothershipStage, CMothership::kStageBattle);
  // Wrecking the last part does not change the stage by itself; the next UpdateMothership does.
  // Calling it directly shows the enter stage before Step moves on to kStageExplode.
  ship->UpdateMothership();
  EXPECT_EQ(g_nMothershipStage, CMothership::kStageExplodeEnter);

  const CMobSpriteSheet* blast = ship->GetPictures().GetSheet(CMothershipPictures::eSheetExplosion);
  EXPECT_FALSE(blast->isVisible());
  Step();
  EXPECT_EQ(g_nMothershipStage, CMothership::kStageExplode);
  EXPECT_EQ(ship->GetVelX(), 0);
  EXPECT_TRUE(blast->isVisible());
  EXPECT_TRUE(blast->isPlaying());
  EXPECT_EQ(blast->getPosition(), ship->GetPictures().GetBase()->getPosition());
  EXPECT_FLOAT_EQ(blast->getScale(), 2 * kScale);

  ASSERT_TRUE(RunUntil([blast] { return !blast->isVisible(); }, 1));
  // The blast hides on its last frame, and the ship is not done until some time after that.
  EXPECT_EQ(blast->getCurFrame(), kBlastFrames);
  EXPECT_FALSE(ship->IsDone());
  float t = 0;
  ASSERT_TRUE(RunUntil([this, &t] { t += kDt; return ship->IsDone(); }, 2));
  EXPECT_EQ(g_nMothershipStage, CMothership::kStageExplode);
  Run(1);
  EXPECT_EQ(g_nMothershipStage, CMothership::kStageExplode);  // stays done until the scene removes it
}

// With the gun still closed, 15 damage wrecks only the doors, and three wrecked parts out of four
// must not end the battle.
TEST_F(DefeatTest, ExplosionWaitsForTheLastPart) {
  ASSERT_TRUE(LaunchIntoBattle());
  ship->DoDamage(15);
  Run(1);
  EXPECT_EQ(g_nMothershipStage, CMothership::kStageBattle);
  EXPECT_FALSE(ship->IsDone());
}

}  // namespace
}  // namespace mothershiptest
