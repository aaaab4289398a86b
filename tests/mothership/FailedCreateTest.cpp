// A mothership whose pictures cannot all be made: no ship is handed out, the
// frames it loaded are dropped again, and a half-built one survives every call.
#include "globals/Globals.h"
#include "MothershipWorld.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

namespace mothershiptest {
namespace {

// The parameter names the one picture that cannot be made and goes to the MothershipWorld
// constructor, so the fault is in place before any ship is created.
class FailedCreateTest : public MothershipWorld, public ::testing::WithParamInterface<const char*> {
 protected:
  FailedCreateTest() : MothershipWorld(GetParam()) {}
};

TEST_P(FailedCreateTest, GivesNoShipAndLeavesNoFramesBehind) {
  g_nMothershipStage = CMothership::kStageArriveEnter;
  EXPECT_EQ(CMothership::create(), nullptr);
  EXPECT_EQ(CMothership::scene(), nullptr);
  // A door frame must be gone from the shared cache even when the failure came after its sheet was
  // loaded.
  EXPECT_EQ(engine::SpriteFrameCache::instance().getSpriteFrame("mothership_door1_closed.png"), nullptr);
}

TEST_P(FailedCreateTest, HalfBuiltShipSkipsWhatIsMissing) {
  g_nMothershipStage = CMothership::kStageArriveEnter;
  // Built by hand because create() hands out nothing after a failed init. The test then holds a
  // reference of its own besides the scene's.
  auto* half = new CMothership();
  ASSERT_FALSE(half->init());
  scene->addChild(half, 1000);
  ship = half;
  // Damage, a tap on each part in turn and an extra update in every frame take the half-built ship
  // through battle and explosion.
  for (int frame = 0; frame < 600 && !half->IsDone(); ++frame) {
    Step();
    half->DoDamage(15);
    TapPart(frame % 4);
    half->UpdateMothership();
  }
  EXPECT_TRUE(half->IsDone());
  half->removeFromParent();
  // Cleared before the last reference goes, so the fixture is not left with a pointer to a deleted
  // ship. The Step that follows runs a frame without it.
  ship = nullptr;
  half->release();
  Step();
}

// Entries are either files or single frames marked "frame:", so loading fails at a different stage
// in each run.
INSTANTIATE_TEST_SUITE_P(
    EachPicture, FailedCreateTest,
    ::testing::Values("assets/images/hi/mothership_base1.png", "assets/images/hi/mothership_base3.png",
                      "assets/sheets/hi/mothership.plist", "frame:mothership_door3_damaged2.png",
                      "assets/sheets/hi/mothership_door2_portal.plist", "assets/sheets/hi/mothership_fire.plist",
                      "frame:mothership_sparks.png", "assets/sheets/hi/mothership_gun_open.plist",
                      "assets/sheets/hi/mothership_gun_shoot.plist", "frame:mothership_gun_damaged.png",
                      "assets/sheets/hi/powerup_firecracker_blast.plist"));

}  // namespace
}  // namespace mothershiptest
