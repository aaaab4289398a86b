#include "MothershipHitAreas.h"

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

bool Contains(const SArea& area, const engine::Vec2& touch, const engine::Vec2& ship) {
  const float sx = g_fPosScaleX, sy = g_fPosScaleY;
  const int left = Round((ship.x + area.dx) * sx);
  // Offsets from the centre follow the pictures, which scale with x.
  const int top = Round(ship.y * sy) - Round(area.above * sx);
  const int width = Round(area.width * sx), height = Round(area.height * sx);
  return touch.x >= static_cast<float>(left) && touch.x < static_cast<float>(left + width) &&
         touch.y >= static_cast<float>(top) && touch.y < static_cast<float>(top + height);
}

}  // namespace

eMothershipPart FindMothershipPart(const engine::Vec2& touch, const engine::Vec2& ship) {
  for (const SArea& area : kAreas) {
    if (Contains(area, touch, ship)) return area.part;
  }
  return eMothershipNone;
}
