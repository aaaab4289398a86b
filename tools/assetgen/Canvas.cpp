/*
 * Draws smooth-edged shapes, gradients and text onto an Image. Most shape methods describe
 * themselves as a signed distance function and a local bounding box, and shape() maps that box to
 * pixels, measures each pixel centre and blends by coverage. The transform set beforehand applies
 * to those shapes only; fill, gradient, clear and text work directly in pixels. Shapes and text
 * blend over what is there, so drawing order matters, while fill, gradient and clear replace it.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include "TrueTypeFont.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;

// Signed distance to a rounded box with half extents hx and hy, negative inside. For a box at the
// origin with half extents 10 and 5 and radius 2, the point (13,0) gives 5 + 0 - 2 = 3 and the
// centre gives 0 - 3 - 2 = -5.
float roundRectDistance(float px, float py, float cx, float cy, float hx, float hy, float radius) {
  const float qx = std::fabs(px - cx) - (hx - radius);
  const float qy = std::fabs(py - cy) - (hy - radius);
  const float ox = std::max(qx, 0.0f);
  const float oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float segmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
  const float dx = x1 - x0;
  const float dy = y1 - y0;
  const float lengthSq = dx * dx + dy * dy;
  // A segment of zero length is treated as a point, which avoids dividing by zero. The clamp below
  // makes points past an end measure to that end.
  float t = lengthSq > 0 ? ((px - x0) * dx + (py - y0) * dy) / lengthSq : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const float ex = px - (x0 + t * dx);
  const float ey = py - (y0 + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

void Canvas::resetTransform() { setTransform(0, 0, 1, 1, 0); }

void Canvas::setTransform(float originX, float originY, float scaleX, float scaleY, float angleDegrees) {
  ox_ = originX;
  oy_ = originY;
  // toLocal divides by the scale, so zero is replaced by a tiny value.
  sx_ = scaleX == 0 ? 1e-4f : scaleX;
  sy_ = scaleY == 0 ? 1e-4f : scaleY;
  cos_ = std::cos(angleDegrees * kPi / 180.0f);
  sin_ = std::sin(angleDegrees * kPi / 180.0f);
}

// Inverse of the transform, undone in reverse order: origin, rotation, scale. With origin (10,20),
// scale 2 and 90 degrees, local (3,0) lies at pixel (10,26) and comes back as (6 / 2, 0).
Point Canvas::toLocal(float px, float py) const {
  const float dx = px - ox_;
  const float dy = py - oy_;
  return Point{(dx * cos_ + dy * sin_) / sx_, (-dx * sin_ + dy * cos_) / sy_};
}

// Evaluates sdf (local coordinates, negative inside) over the pixels covered
// by the local box, turning distance into coverage.
template <class Sdf>
void Canvas::shape(float x0, float y0, float x1, float y1, Colour colour, Sdf sdf) {
  // Rotation or a negative scale can make any corner the extreme one, so all four are mapped.
  const float corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const auto& c : corners) {
    const float lx = c[0] * sx_;
    const float ly = c[1] * sy_;
    const float px = ox_ + lx * cos_ - ly * sin_;
    const float py = oy_ + lx * sin_ + ly * cos_;
    minX = std::min(minX, px);
    maxX = std::max(maxX, px);
    minY = std::min(minY, py);
    maxY = std::max(maxY, py);
  }
  // One extra pixel leaves room for the soft edge. Clipping to the image keeps the loops in range,
  // and they do not run for a shape wholly outside.
  const int ix0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
  const int iy0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
  const int ix1 = std::min(image_.width() - 1, static_cast<int>(std::ceil(maxX)) + 1);
  const int iy1 = std::min(image_.height() - 1, static_cast<int>(std::ceil(maxY)) + 1);
  // Distances are local and must become pixels. With unequal scales the smaller one is used, so
  // edges across the larger scale come out softer.
  const float pixelScale = std::min(std::fabs(sx_), std::fabs(sy_));
  for (int y = iy0; y <= iy1; ++y) {
    for (int x = ix0; x <= ix1; ++x) {
      const Point local = toLocal(x + 0.5f, y + 0.5f);
      const float distance = sdf(local.x, local.y) * pixelScale;
      // An edge through the pixel centre gives half coverage; half a pixel inside gives 1 and half
      // a pixel outside gives 0.
      const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
      if (coverage > 0) image_.blend(x, y, colour, coverage);
    }
  }
}

void Canvas::fill(Colour colour) {
  for (int y = 0; y < image_.height(); ++y) {
    for (int x = 0; x < image_.width(); ++x) image_.set(x, y, colour);
  }
}

void Canvas::verticalGradient(Colour top, Colour bottom) {
  const int h = image_.height();
  for (int y = 0; y < h; ++y) {
    // Dividing by h - 1 lets the last row reach the bottom colour exactly; a single row takes the
    // top colour.
    const Colour c = top.mixed(bottom, h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.0f);
    for (int x = 0; x < image_.width(); ++x) image_.set(x, y, c);
  }
}

void Canvas::rect(float x0, float y0, float x1, float y1, Colour colour) {
  roundRect(x0, y0, x1, y1, 0.0f, colour);
}

void Canvas::roundRect(float x0, float y0, float x1, float y1, float radius, Colour colour) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const float hx = std::fabs(x1 - x0) / 2, hy = std::fabs(y1 - y0) / 2;
  // The radius cannot exceed half the shorter side: a 20 by 8 box with radius 10 gets 4.
  const float r = std::min({radius, hx, hy});
  shape(x0, y0, x1, y1, colour, [=](float px, float py) { return roundRectDistance(px, py, cx, cy, hx, hy, r); });
}

void Canvas::roundRectOutline(float x0, float y0, float x1, float y1, float radius, float width, Colour colour) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const float hx = std::fabs(x1 - x0) / 2, hy = std::fabs(y1 - y0) / 2;
  const float r = std::min({radius, hx, hy});
  shape(x0, y0, x1, y1, colour, [=](float px, float py) {
    const float d = roundRectDistance(px, py, cx, cy, hx, hy, r);
    // Keeps the band from the edge to width inside it, so the box needs no growth. With width 3, d
    // = -1 gives -1 (drawn) and d = -5 gives 2 (left empty).
    return std::max(d, -d - width);
  });
}

void Canvas::circle(float cx, float cy, float r, Colour colour) { ellipse(cx, cy, r, r, colour); }

void Canvas::ring(float cx, float cy, float r, float width, Colour colour) {
  // The band is centred on r, unlike the rectangle outline: r = 10 and width 4 cover 8 to 12.
  const float outer = r + width / 2;
  shape(cx - outer, cy - outer, cx + outer, cy + outer, colour, [=](float px, float py) {
    const float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - r;
    return std::fabs(d) - width / 2;
  });
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, Colour colour) {
  if (rx <= 0 || ry <= 0) return;
  const float minR = std::min(rx, ry);
  shape(cx - rx, cy - ry, cx + rx, cy + ry, colour, [=](float px, float py) {
    const float nx = (px - cx) / rx;
    const float ny = (py - cy) / ry;
    // Exact for a circle and an approximation otherwise: with radii 10 and 5, the point (12,0)
    // gives 1, not 2. The zero contour is still the true ellipse.
    return (std::sqrt(nx * nx + ny * ny) - 1.0f) * minR;
  });
}

void Canvas::line(float x0, float y0, float x1, float y1, float width, Colour colour) {
  const float h = width / 2;
  // The box grows by half the width because the ends are round; equal end points draw a dot.
  shape(std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h, colour,
        [=](float px, float py) { return segmentDistance(px, py, x0, y0, x1, y1) - h; });
}

void Canvas::polygon(const std::vector<Point>& points, Colour colour) {
  if (points.size() < 3) return;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Point& p : points) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  shape(x0, y0, x1, y1, colour, [&points](float px, float py) {
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point& a = points[i];
      const Point& b = points[j];
      best = std::min(best, segmentDistance(px, py, a.x, a.y, b.x, b.y));
      // Even-odd rule: each edge crossed to the right of the point flips inside, so areas covered
      // twice become holes. The first test also excludes horizontal edges, which keeps the divisor
      // from being zero.
      if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -best : best;
  });
}

void Canvas::clear(int x0, int y0, int x1, int y1) {
  // The right and bottom limits are exclusive, and the rectangle is clipped to the image.
  for (int y = std::max(0, y0); y < std::min(image_.height(), y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(image_.width(), x1); ++x) image_.set(x, y, Colour{0, 0, 0, 0});
  }
}

void Canvas::text(const TrueTypeFont& font, const std::string& text, float cx, float cy, float pixelHeight,
                  Colour colour, float outlineWidth, Colour outline, float maxWidth) {
  if (text.empty() || pixelHeight <= 0) return;
  float height = pixelHeight;
  if (maxWidth > 0) {
    // The outline counts on both sides. A block 200 wide with maxWidth 150 has its height
    // multiplied by 0.75, while the outline keeps its width.
    const float width = font.measureLongestLine(text, height) + 2 * outlineWidth;
    if (width > maxWidth) height *= maxWidth / width;
  }
  const TrueTypeFont::Bitmap mask = font.renderBlock(text, height, static_cast<int>(std::ceil(outlineWidth)));
  const int left = static_cast<int>(std::lround(cx - mask.width / 2.0f));
  const int top = static_cast<int>(std::lround(cy - mask.height / 2.0f));
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(mask.width) + static_cast<size_t>(x);
      // The outline is blended first so that the glyph covers it where the two overlap.
      if (outlineWidth > 0 && mask.outline[i]) image_.blend(left + x, top + y, outline, mask.outline[i] / 255.0f);
      if (mask.fill[i]) image_.blend(left + x, top + y, colour, mask.fill[i] / 255.0f);
    }
  }
}

}  // namespace assetgen
