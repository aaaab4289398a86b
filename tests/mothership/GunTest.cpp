// The gun: opening, aiming, shooting and closing; when it can be hit; its damage
// flash and its wreck.
#include <vector>

#include "play/CZibble.h"
#include "globals/Globals.h"
#include "MothershipWorld.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/CMobSpriteSheet.h"
#include "zidoda/MobLayout.h"

namespace mothershiptest {
namespace {

constexpr int kSoundHit = 47;
constexpr int kSoundRicochet = 48;
using Pictures = CMothershipPictures;

class GunTest : public MothershipWorld {
 protected:
  // False when the phase is not reached within maxSeconds, so callers wrap it in ASSERT_TRUE.
  bool RunToPhase(int phase, float maxSeconds) {
    return RunUntil([this, phase] { return ship->GetGunPhase() == phase; }, maxSeconds);
  }
  const CMobSpriteSheet* Sheet(Pictures::eSheet sheet) const { return ship->GetPictures().GetSheet(sheet); }
};

TEST_F(GunTest, OpensShootsOneToThreeTimesAndCloses) {
  ASSERT_TRUE(LaunchIntoBattle());
  ASSERT_TRUE(RunToPhase(CMothership::kGunOpening, 6.1f));
  // Read while the gun opens, before any shot lowers it; the rest of the test is measured against
  // this number.
  const int shots = ship->GetShotsLeft();
  EXPECT_GE(shots, 1);
  EXPECT_LE(shots, 3);
  EXPECT_TRUE(Sheet(Pictures::eSheetGunOpening)->isVisible());
  EXPECT_TRUE(Sheet(Pictures::eSheetGunOpening)->isPlaying());

  std::vector<int> phases{ship->GetGunPhase()};
  int fired = 0;
  for (int frame = 0; frame < 300 && ship->GetGunPhase() != CMothership::kGunClosed; ++frame) {
    // Counted before and after the frame, so a new shot is tied to the phase it was fired in.
    const int before = CountChildren(eZibbleLaserShot);
    Step();
    if (CountChildren(eZibbleLaserShot) > before) {
      ++fired;
      EXPECT_EQ(ship->GetGunPhase(), CMothership::kGunShooting);
      EXPECT_EQ(g_nTotalZibbles - CountChildren(eZibbleSaucer), 0);  // shots are not counted
    }
    // Only changes are recorded, so a phase lasting many frames appears once in the list.
    if (ship->GetGunPhase() != phases.back()) phases.push_back(ship->GetGunPhase());
  }
  // With two shots the list is opening, aiming, shooting, aiming, shooting, closing, closed: the
  // gun aims again before each shot.
  std::vector<int> expected{CMothership::kGunOpening};
  for (int shot = 0; shot < shots; ++shot) {
    expected.push_back(CMothership::kGunAiming);
    expected.push_back(CMothership::kGunShooting);
  }
  expected.push_back(CMothership::kGunClosing);
  expected.push_back(CMothership::kGunClosed);
  EXPECT_EQ(phases, expected);
  EXPECT_EQ(fired, shots);
  EXPECT_FALSE(Sheet(Pictures::eSheetGunOpening)->isVisible());
  EXPECT_FALSE(Sheet(Pictures::eSheetGunShooting)->isVisible());
  // Closing sets the timer for the next opening, at least 3 seconds away.
  EXPECT_GE(ship->GetGunTimer(), 3.0f);
}

TEST_F(GunTest, ShotLeavesTheGunOfTheShip) {
  ASSERT_TRUE(LaunchIntoBattle());
  ASSERT_TRUE(RunToPhase(CMothership::kGunShooting, 9));
  // The muzzle follows the ship but is held between x 10 and 758, so a ship at x -50 would still
  // fire from 10.
  const engine::Vec2 from(std::clamp(ship->GetPos().x, 10.0f, 758.0f), ship->GetPos().y - 157);
  CZibble* shot = nullptr;
  for (engine::Node* child : ship->getChildren()) {
    auto* zibble = dynamic_cast<CZibble*>(child);
    if (zibble && zibble->GetType() == eZibbleLaserShot) shot = zibble;
  }
  ASSERT_NE(shot, nullptr);
  // The shot's offset from the muzzle shrinks or grows with the scale for that height, so it has
  // to be worked out from the same y.
  const float k = CalcScaleBasedOnY(static_cast<int>(from.y));
  EXPECT_NEAR(shot->GetPos().x, from.x - 28 * k, 0.01f);
  EXPECT_NEAR(shot->GetPos().y, from.y + 42 * k, 0.01f);
  EXPECT_TRUE(shot->IsAlive());
}

TEST_F(GunTest, TakesHitsOnlyWhileAimingAndFlashesAfterEachDamageStep) {
  ASSERT_TRUE(LaunchIntoBattle());
  TapPart(CMothership::kGunPart);  // closed
  EXPECT_EQ(ship->GetGunHits(), 0);
  EXPECT_EQ(SoundCount(kSoundRicochet), 1);
  // A closed gun takes no damage but does use up the touch.
  EXPECT_EQ(touchesBelow, 0);

  ASSERT_TRUE(RunToPhase(CMothership::kGunAiming, 7));
  ClearSounds();
  for (int tap = 0; tap < 5; ++tap) TapPart(CMothership::kGunPart);
  EXPECT_EQ(SoundCount(kSoundHit), 5);
  EXPECT_EQ(ship->GetGunHits(), 5);
  // The fifth hit completes a damage step and starts the flash, during which further hits are
  // refused.
  EXPECT_EQ(ship->GetGunPhase(), CMothership::kGunFlashing);
  const CMobSprite* damaged = ship->GetPictures().GetGunDamaged();
  EXPECT_TRUE(damaged->isVisible());
  EXPECT_EQ(damaged->getOpacity(), 255);
  EXPECT_FALSE(ship->HitPart(CMothership::kGunPart, 1));

  // The damage picture stays fully opaque for the first second and is fading by 1.5 seconds. The
  // gun aims again when the 2 seconds are over.
  Run(1);
  EXPECT_EQ(damaged->getOpacity(), 255);
  Run(0.5f);
  EXPECT_LT(damaged->getOpacity(), 255);
  ASSERT_TRUE(RunToPhase(CMothership::kGunAiming, 0.6f));  // 2 s of flashing
  EXPECT_FALSE(damaged->isVisible());

  // 5 + 10 reaches 15 in one blow, so the gun goes straight to destroyed although the step at 10
  // was passed on the way.
  EXPECT_TRUE(ship->HitPart(CMothership::kGunPart, 10));
  EXPECT_EQ(ship->GetGunHits(), 15);
  EXPECT_EQ(ship->GetGunPhase(), CMothership::kGunDestroyed);
  EXPECT_TRUE(ship->GetPictures().GetFire(CMothership::kGunPart)->isPlaying());
  EXPECT_FALSE(ship->HitPart(CMothership::kGunPart, 1));
  // Longer than the 2 seconds of a flash, so a flash that ended by setting the gun back to aiming
  // would be caught here.
  Run(2.1f);  // the last flash ends: the gun stays wrecked and closed
  EXPECT_EQ(ship->GetGunPhase(), CMothership::kGunDestroyed);
  EXPECT_FALSE(damaged->isVisible());
  EXPECT_FALSE(Sheet(Pictures::eSheetGunOpening)->isVisible());
  EXPECT_FALSE(Sheet(Pictures::eSheetGunShooting)->isVisible());
}

}  // namespace
}  // namespace mothershiptest
