/*
 * Paints decals, bolts, portals, flames and blasts straight in pixels, with nearly all measures
 * taken as fractions of the canvas so that the pictures adapt to its size. Animated painters
 * derive the whole picture from the context's phase or progress and keep nothing between frames.
 * Irregular shapes draw their numbers from a small generator started from the context's seed, so
 * the same seed repeats the same picture. Adding, removing or reordering those draws changes the
 * shapes that follow.
 */
#include "EffectArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Canvas.h"
#include "PaintContext.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;

unsigned next(unsigned& state) {
  // A linear congruential step; unsigned overflow wraps by definition, so the sequence is the same
  // on any platform with 32-bit unsigned.
  state = state * 1664525u + 1013904223u;
  // Drops the low 8 bits, which repeat after short cycles in this kind of generator.
  return state >> 8;
}

// Gives steps of 0.0001 from 0 to 0.9999; 1 is never reached.
float unit(unsigned& state) { return static_cast<float>(next(state) % 10000) / 10000.0f; }

void splat(Canvas& c, unsigned seed, Colour colour, int arms) {
  const float w = static_cast<float>(c.width());
  const float h = static_cast<float>(c.height());
  const float r = std::min(w, h) * 0.28f;
  unsigned state = seed;
  c.ellipse(w / 2, h / 2, r, r * 0.9f, colour);
  for (int i = 0; i < arms; ++i) {
    // Arms are spaced evenly and then pushed on by up to 0.6 radians, which looks irregular
    // without leaving one side bare.
    const float a = i * kTau / arms + unit(state) * 0.6f;
    const float len = r * (1.1f + unit(state) * 0.6f);
    const float ex = w / 2 + len * std::cos(a);
    const float ey = h / 2 + len * std::sin(a);
    c.line(w / 2, h / 2, ex, ey, r * (0.25f + unit(state) * 0.2f), colour);
    c.circle(ex, ey, r * (0.15f + unit(state) * 0.15f), colour);
    const float dx = w / 2 + len * 1.25f * std::cos(a + 0.2f);
    const float dy = h / 2 + len * 1.25f * std::sin(a + 0.2f);
    // A loose drop can lie up to 0.28 * 1.7 * 1.25 = 0.595 of the shorter side from the centre,
    // past the edge, so those with centres near or beyond the border are left out.
    if (dx > 2 && dy > 2 && dx < w - 2 && dy < h - 2) c.circle(dx, dy, r * 0.08f + 1, colour);
  }
}

// Alternates outer and inner radii over twice as many vertices as points; angle is the direction
// of the first tip.
void star(Canvas& c, float cx, float cy, float outer, float inner, int points, float angle, Colour colour) {
  std::vector<Point> shape;
  for (int k = 0; k < points * 2; ++k) {
    const float r = k % 2 == 0 ? outer : inner;
    const float a = angle + k * kTau / (points * 2);
    shape.push_back(Point{cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  c.polygon(shape, colour);
}

}  // namespace

// A missing decal parameter means "ground", while an unknown name matches no branch and leaves the
// canvas as it was.
void paintDecal(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  const std::string kind = context.param("decal", "ground");
  if (kind == "ground" || kind == "screen") {
    splat(canvas, context.seed(), Colour{245, 245, 245, 235}, kind == "screen" ? 11 : 8);
  } else if (kind == "blood") {
    splat(canvas, context.seed(), Colour{120, 210, 40, 230}, 7);
  } else if (kind == "slash") {
    canvas.polygon({{w / 2, 0}, {w * 0.9f, h / 2}, {w / 2, h}, {w * 0.1f, h / 2}}, Colour{255, 255, 255, 230});
    canvas.polygon({{w / 2, h * 0.1f}, {w * 0.6f, h / 2}, {w / 2, h * 0.9f}, {w * 0.4f, h / 2}}, Colour{200, 240, 255, 255});
  } else if (kind == "trail") {
    for (int y = 0; y < canvas.height(); ++y) {
      // The max avoids dividing by zero on an image one row high. From top to bottom the trail
      // widens from 30 to 100 percent and its alpha rises from 40 to 220.
      const float t = static_cast<float>(y) / std::max(1.0f, h - 1);
      const float half = w * 0.45f * (0.3f + 0.7f * t);
      canvas.rect(w / 2 - half, static_cast<float>(y), w / 2 + half, static_cast<float>(y + 1),
                  Colour{150, 230, 255, static_cast<uint8_t>(40 + 180 * t)});
    }
  } else if (kind == "mallet") {
    canvas.circle(w / 2, h / 2, std::min(w, h) * 0.46f, Colour{90, 70, 50, 110});
    canvas.ring(w / 2, h / 2, std::min(w, h) * 0.34f, 4, Colour{60, 40, 30, 150});
    canvas.ring(w / 2, h / 2, std::min(w, h) * 0.2f, 3, Colour{60, 40, 30, 130});
  } else if (kind == "shoe") {
    canvas.ellipse(w / 2, h * 0.3f, w * 0.42f, h * 0.28f, Colour{60, 40, 30, 130});
    canvas.ellipse(w / 2, h * 0.78f, w * 0.34f, h * 0.18f, Colour{60, 40, 30, 130});
    // Thin bars across the front part of the sole form the tread.
    for (float y = h * 0.1f; y < h * 0.5f; y += h * 0.08f) canvas.rect(w * 0.15f, y, w * 0.85f, y + 2, Colour{30, 20, 10, 120});
  } else if (kind == "spray") {
    unsigned state = context.seed();
    for (int i = 0; i < 9; ++i) {
      const float a = unit(state) * kTau;
      // Evenly spread distances crowd the blobs towards the centre, where their low alpha adds up.
      // The farthest edge is 0.25 + 0.2 = 0.45 of the shorter side, so the cloud stays inside the
      // canvas.
      const float d = unit(state) * std::min(w, h) * 0.25f;
      canvas.circle(w / 2 + d * std::cos(a), h / 2 + d * std::sin(a), std::min(w, h) * 0.2f, Colour{200, 255, 190, 90});
    }
  }
}

void paintLaser(Canvas& canvas, const PaintContext&) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  canvas.roundRect(0, 0, w, h, w / 2, Colour{255, 40, 40, 140});
  // In each layer the corner radius is half the width, for example 0.56w and 0.28w here, so the
  // ends stay fully rounded.
  canvas.roundRect(w * 0.22f, h * 0.05f, w * 0.78f, h * 0.95f, w * 0.28f, Colour{255, 90, 90, 230});
  canvas.roundRect(w * 0.38f, h * 0.1f, w * 0.62f, h * 0.9f, w * 0.12f, Colour{255, 240, 240, 255});
}

void paintPortal(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  const Colour colour = context.colour("colour", Colour{120, 60, 220, 255});
  const float rx = w * 0.47f;
  const float ry = h * 0.47f;
  canvas.ellipse(w / 2, h / 2, rx, ry, colour.scaled(0.4f));
  const float turn = context.phase() * kTau;
  for (int arm = 0; arm < 4; ++arm) {
    for (int k = 0; k < 14; ++k) {
      const float t = k / 14.0f;
      // The angle grows by up to 3 radians from centre to rim, bending each arm into a spiral. One
      // unit of phase is a full turn, so the swirl loops without a jump.
      const float a = turn + arm * kTau / 4 + t * 3.0f;
      const float x = w / 2 + rx * t * std::cos(a);
      const float y = h / 2 + ry * t * std::sin(a);
      // Dots grow outwards and lose brightness: the factor is 1.5 at the centre and about 1.04 at
      // the rim.
      canvas.circle(x, y, std::min(rx, ry) * (0.05f + 0.1f * t), colour.scaled(1.0f + 0.5f * (1 - t)).withAlpha(220));
    }
  }
  canvas.ellipse(w / 2, h / 2, rx * 0.18f, ry * 0.18f, Colour{255, 255, 255, 230});
}

void paintFire(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  const float phase = context.phase() * kTau;
  const Colour layers[] = {{220, 50, 20, 230}, {255, 140, 20, 240}, {255, 230, 90, 255}};
  for (int layer = 0; layer < 3; ++layer) {
    const float shrink = 1.0f - layer * 0.28f;
    for (int k = 0; k < 5; ++k) {
      const float x = w * (0.2f + 0.15f * k);
      // Flicker stays within 0.5..1, and the offsets by tongue and layer keep the flames from
      // moving together. Phase is used only inside sines, so the loop closes smoothly.
      const float flicker = 0.75f + 0.25f * std::sin(phase + k * 1.7f + layer);
      // The middle tongue is the tallest. On a canvas 100 high its outer layer peaks between y =
      // 15 and y = 57.5.
      const float top = h - h * 0.85f * shrink * flicker * (k == 2 ? 1.0f : 0.75f);
      canvas.polygon({{x - w * 0.14f * shrink, h - 2}, {x + w * 0.14f * shrink, h - 2}, {x + std::sin(phase + k) * 4, top}},
                     layers[layer]);
    }
  }
}

void paintExplosion(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  const float t = context.progress();
  // The square root makes the blast shoot out early and then slow down: at t = 0.25 it has already
  // covered half of its growth.
  const float r = std::min(w, h) * (0.12f + 0.36f * std::sqrt(t));
  // Fully opaque until t is about 0.29, then fading to nothing at t = 1.
  const uint8_t alpha = static_cast<uint8_t>(255 * std::clamp(1.4f - t * 1.4f, 0.0f, 1.0f));
  star(canvas, w / 2, h / 2, r, r * 0.7f, 10, t * 2, Colour{230, 60, 20, alpha});
  canvas.circle(w / 2, h / 2, r * 0.7f, Colour{255, 160, 30, alpha});
  canvas.circle(w / 2, h / 2, r * 0.42f, Colour{255, 240, 150, alpha});
  // The generator restarts on each call, so with an unchanged seed each piece of debris keeps its
  // direction and only moves outwards.
  unsigned state = context.seed();
  for (int i = 0; i < 10; ++i) {
    const float a = unit(state) * kTau;
    const float d = r * (0.9f + 0.4f * t);
    canvas.circle(w / 2 + d * std::cos(a), h / 2 + d * std::sin(a), std::min(w, h) * 0.03f * (1.2f - t) + 1,
                  Colour{80, 60, 50, alpha});
  }
}

void paintSparkle(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  const Colour colour = context.colour("colour", Colour{255, 240, 120, 255});
  // A single image has no animation to run through, so it shows a fixed moment with the burst well
  // open and partly faded.
  const float t = context.frames > 1 ? context.progress() : 0.6f;
  // Fading starts at t = 0.3 and leaves about 30 percent at the end.
  const uint8_t alpha = static_cast<uint8_t>(255 * std::clamp(1.3f - t, 0.0f, 1.0f));
  const float r = std::min(w, h) * 0.5f;
  star(canvas, w / 2, h / 2, r * (0.3f + 0.6f * t), r * 0.12f, 4, t, colour.withAlpha(alpha));
  for (int i = 0; i < 6; ++i) {
    const float a = i * kTau / 6 + t;
    const float d = r * (0.2f + 0.65f * t);
    star(canvas, w / 2 + d * std::cos(a), h / 2 + d * std::sin(a), r * 0.16f, r * 0.05f, 4, 0,
         Colour{255, 255, 255, alpha});
  }
}

}  // namespace assetgen
