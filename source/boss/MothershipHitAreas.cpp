#include "boss/MothershipHitAreas.h"

#include <cmath>

#include "zidoda/MobLayout.h"

using namespace ZidOda;

namespace {

int Round(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

// One area in design units: its left edge as an offset from the ship's x, how far
// its top edge lies above the ship's y, and its size.
struct SArea {
  eMothershipPart part;
  float dx, above, width, height;
};

constexpr SArea kAreas[] = {
    {eMothershipDoorLeft, -296, 54, 156, 86},
    {eMothershipDoorMiddle, -82, 10, 156, 70},
    {eMothershipDoorRight, 138, 54, 156, 86},
    {eMothershipGun, -56, 256, 112, 126},
    {eMothershipHull, -400, 256, 800, 512},
};

// The area on screen: left, top, width, height in pixels.
struct SScreenRect {
  int left, top, width, height;
};

SScreenRect OnScreen(const SArea& area, const engine::Vec2& ship) {
  const float sx = g_fPosScaleX, sy = g_fPosScaleY;
  // Offsets from the centre follow the pictures, which scale with x.
  return {Round((ship.x + area.dx) * sx), Round(ship.y * sy) - Round(area.above * sx), Round(area.width * sx),
          Round(area.height * sx)};
}

bool Contains(const SArea& area, const engine::Vec2& touch, const engine::Vec2& ship) {
  const SScreenRect r = OnScreen(area, ship);
  return touch.x >= static_cast<float>(r.left) && touch.x < static_cast<float>(r.left + r.width) &&
         touch.y >= static_cast<float>(r.top) && touch.y < static_cast<float>(r.top + r.height);
}

}  // namespace

eMothershipPart FindMothershipPart(const engine::Vec2& touch, const engine::Vec2& ship) {
  for (const SArea& area : kAreas) {
    if (Contains(area, touch, ship)) return area.part;
  }
  return eMothershipNone;
}

engine::Vec2 GetMothershipPartCentre(eMothershipPart part, const engine::Vec2& ship) {
  for (const SArea& area : kAreas) {
    if (area.part != part) continue;
    const SScreenRect r = OnScreen(area, ship);
    return {static_cast<float>(r.left) + static_cast<float>(r.width) / 2,
            static_cast<float>(r.top) + static_cast<float>(r.height) / 2};
  }
  return {static_cast<float>(Round(ship.x * g_fPosScaleX)), static_cast<float>(Round(ship.y * g_fPosScaleY))};
}
