// Where a touch lands on the ship, at layout factors of 0.75.
#include <gtest/gtest.h>

#include "boss/MothershipHitAreas.h"
#include "zidoda/MobLayout.h"

namespace {

TEST(MothershipHitAreas, DoorsThenGunThenHullThenNothing) {
  ZidOda::g_fPosScaleX = ZidOda::g_fPosScaleY = 0.75f;
  const engine::Vec2 ship(384, 436);  // on screen: (288, 327)
  struct Case {
    float x, y;  // screen pixels, y down
    eMothershipPart part;
  } const cases[] = {
      // door 0: left round(88 * 0.75) = 66, top 327 - round(54 * 0.75) = 286, 117 x 65
      {66, 286, eMothershipDoorLeft},
      {65, 286, eMothershipHull},
      {182, 350, eMothershipDoorLeft},
      {183, 350, eMothershipHull},
      // door 1: left round(302 * 0.75) = 227 (226.5 rounds up), top 327 - 8 = 319, 117 x 53
      {227, 319, eMothershipDoorMiddle},
      {226, 319, eMothershipHull},
      {343, 371, eMothershipDoorMiddle},
      {343, 372, eMothershipHull},
      // door 2: left round(522 * 0.75) = 392
      {392, 300, eMothershipDoorRight},
      // gun: left round(328 * 0.75) = 246, top 327 - 192 = 135, 84 x 95
      {246, 135, eMothershipGun},
      {329, 229, eMothershipGun},
      {330, 229, eMothershipHull},
      // hull: left round(-16 * 0.75) = -12, top 327 - round(256 * 0.75) = 135, 600 x 384
      {0, 135, eMothershipHull},
      {0, 134, eMothershipNone},
      {587, 518, eMothershipHull},
      {588, 518, eMothershipNone},
      {288, 519, eMothershipNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindMothershipPart(engine::Vec2(c.x, c.y), ship), c.part) << c.x << ", " << c.y;
  for (eMothershipPart part : {eMothershipDoorLeft, eMothershipDoorMiddle, eMothershipDoorRight, eMothershipGun})
    EXPECT_EQ(FindMothershipPart(GetMothershipPartCentre(part, ship), ship), part);
}

}  // namespace
