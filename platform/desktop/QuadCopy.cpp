/*
 * Tests whether four textured corners can be drawn as one rectangle copy and, if so, works out the
 * copy's source, destination, angle and mirroring. The corners are first sorted by their texture
 * coordinates, so their order in the input does not matter. The edges between the sorted corners
 * then decide shape, size and rotation. The output is written only when the answer is Copy;
 * otherwise it keeps what it held.
 */
#include "platform/desktop/QuadCopy.h"

#include <cmath>

namespace {

constexpr float kCornerTolerancePx = 0.05f;    // parallelogram closure
constexpr float kRightAngleTolerance = 1e-3f;  // |cos| between the edges
constexpr float kTexelTolerance = 0.02f;       // source must sit on whole texels
constexpr double kAngleSnapDegrees = 0.01;

bool onWholeTexel(float texels, int& out) {
  const float rounded = std::round(texels);
  if (std::fabs(texels - rounded) > kTexelTolerance) return false;
  out = static_cast<int>(rounded);
  return true;
}

}  // namespace

QuadCopy::Fit QuadCopy::fit(const Corner c[4], int texW, int texH, QuadCopy& out) {
  float u0 = c[0].u, u1 = c[0].u, v0 = c[0].v, v1 = c[0].v;
  for (int i = 1; i < 4; ++i) {
    u0 = std::fmin(u0, c[i].u); u1 = std::fmax(u1, c[i].u);
    v0 = std::fmin(v0, c[i].v); v1 = std::fmax(v1, c[i].v);
  }
  if (u1 <= u0 || v1 <= v0) return Fit::Empty;

  // Each corner must sit on its own corner of the texture rectangle:
  // index bit 0 = right edge (u1), bit 1 = bottom edge (v1).
  const Corner* at[4] = {nullptr, nullptr, nullptr, nullptr};
  // The tolerance is given in texels and compared in texture coordinates, so it is divided by the
  // size: 0.02 / 64 = 0.0003125 for a 64-texel side. A size of zero or less divides by 1.
  const float du = kTexelTolerance / static_cast<float>(texW > 0 ? texW : 1);
  const float dv = kTexelTolerance / static_cast<float>(texH > 0 ? texH : 1);
  for (int i = 0; i < 4; ++i) {
    const bool left = c[i].u - u0 <= du, right = u1 - c[i].u <= du;
    const bool top = c[i].v - v0 <= dv, bottom = v1 - c[i].v <= dv;
    // Equal flags mean the corner is near neither edge, or near both because the span is below the
    // tolerance; neither case names one slot. Since a slot taken twice is also refused, all four
    // pointers are set after the loop.
    if (left == right || top == bottom) return Fit::Geometry;
    const int slot = (right ? 1 : 0) | (bottom ? 2 : 0);
    if (at[slot]) return Fit::Geometry;
    at[slot] = &c[i];
  }

  const float eux = at[1]->x - at[0]->x, euy = at[1]->y - at[0]->y;  // along +u
  const float evx = at[2]->x - at[0]->x, evy = at[2]->y - at[0]->y;  // along +v
  const float w = std::hypot(eux, euy), h = std::hypot(evx, evy);
  if (w <= 0 || h <= 0 || std::fabs(eux * evy - euy * evx) < 1e-6f) return Fit::Empty;
  if (std::fabs(at[0]->x + eux + evx - at[3]->x) > kCornerTolerancePx ||
      std::fabs(at[0]->y + euy + evy - at[3]->y) > kCornerTolerancePx)
    return Fit::Geometry;
  // The dot product is w * h * cos of the angle between the edges, so scaling the limit by w * h
  // makes the test independent of the quad's size.
  if (std::fabs(eux * evx + euy * evy) > kRightAngleTolerance * w * h) return Fit::Geometry;

  QuadCopy q;
  if (!onWholeTexel(u0 * texW, q.srcX) || !onWholeTexel(v0 * texH, q.srcY) ||
      !onWholeTexel((u1 - u0) * texW, q.srcW) || !onWholeTexel((v1 - v0) * texH, q.srcH))
    return Fit::Geometry;
  if (q.srcW <= 0 || q.srcH <= 0) return Fit::Empty;

  // With y down, a positive angle is clockwise: a +u edge of (0, 10) gives 90. A left-right mirror
  // has +u at (-10, 0) and +v at (0, 10), which comes out as 180 degrees plus a vertical flip, so
  // no horizontal flip is needed.
  double angle = std::atan2(static_cast<double>(euy), static_cast<double>(eux)) * 180.0 / M_PI;
  if (angle < 0) angle += 360.0;
  // Rounding can leave 359.995 for an upright quad. Snapping it to exactly 0 matters because
  // plain() compares with ==.
  if (std::fabs(angle) < kAngleSnapDegrees || std::fabs(angle - 360.0) < kAngleSnapDegrees) angle = 0;
  q.angle = angle;
  // Unmirrored, +v points along +u turned a quarter clockwise: (-euy, eux).
  q.flipVertical = (-euy * evx + eux * evy) < 0;

  const float cx = at[0]->x + (eux + evx) * 0.5f, cy = at[0]->y + (euy + evy) * 0.5f;
  q.dstW = w;
  q.dstH = h;
  q.dstX = cx - w * 0.5f;
  q.dstY = cy - h * 0.5f;
  out = q;
  return Fit::Copy;
}
