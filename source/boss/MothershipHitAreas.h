#pragma once
// Where a touch lands on the boss mothership: one of its doors, its gun, the rest
// of the hull, or off the ship. The areas are rectangles in screen pixels around
// the ship's centre, tested doors first, then the gun, then the hull.
#include "engine/Types.h"

enum eMothershipPart {
  eMothershipNone = -1,
  eMothershipDoorLeft = 0,
  eMothershipDoorMiddle = 1,
  eMothershipDoorRight = 2,
  eMothershipGun = 3,
  eMothershipHull = 4,
};

// touch: screen pixels with y measured down from the top; ship: the ship's centre
// in design space.
eMothershipPart FindMothershipPart(const engine::Vec2& touch, const engine::Vec2& ship);
// The centre of a part's area, in screen pixels with y measured down; the ship's
// centre for eMothershipNone.
engine::Vec2 GetMothershipPartCentre(eMothershipPart part, const engine::Vec2& ship);
