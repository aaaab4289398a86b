/*
 * Paints the game's items, the long pencil, the desk fan and the smoke cloud out of flat shapes,
 * where later shapes cover earlier ones. Items and the fan are laid out in local units around a
 * centre, and the canvas transform scales them to pixels; the pencil line and the smoke compute
 * pixel positions directly. The transform is state shared through the canvas, so code that sets it
 * resets it before returning. Animated painters take their position in the sequence from the paint
 * context.
 */
#include "ItemArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Canvas.h"
#include "PaintContext.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
// Used here as a fill for the dark pencil points, not as a line around shapes.
const Colour kOutline{40, 30, 30, 255};

// Two circles form the lobes and a triangle the point. With s = 30 the lobes have radius 16.5 and
// centres 15 either side of cx, so they overlap in the middle, and the point lies 34.5 below cy.
// The shapes overlap, so a translucent colour would show darker patches.
void heart(Canvas& c, float cx, float cy, float s, Colour colour) {
  c.circle(cx - s * 0.5f, cy - s * 0.2f, s * 0.55f, colour);
  c.circle(cx + s * 0.5f, cy - s * 0.2f, s * 0.55f, colour);
  c.polygon({{cx - s * 1.02f, cy}, {cx + s * 1.02f, cy}, {cx, cy + s * 1.15f}}, colour);
}

// Angle is in radians and turns only the blades. A positive rise shifts the whole fan down, since
// y grows downwards; 0 is its resting place.
void fanShape(Canvas& c, float angle, float rise) {
  const float y = rise;
  c.rect(-4, 10 + y, 4, 38 + y, Colour{90, 90, 100, 255});
  c.roundRect(-22, 36 + y, 22, 44 + y, 4, Colour{70, 70, 80, 255});
  c.circle(0, -6 + y, 34, Colour{200, 205, 215, 255});
  c.circle(0, -6 + y, 30, Colour{60, 90, 140, 255});
  for (int i = 0; i < 3; ++i) {
    const float a = angle + i * kTau / 3;
    c.line(0, -6 + y, 24 * std::cos(a), -6 + y + 24 * std::sin(a), 14, Colour{230, 240, 255, 230});
  }
  // The hub goes on after the blades to hide where their thick inner ends meet.
  c.circle(0, -6 + y, 6, Colour{90, 90, 100, 255});
  // The guard wires ignore the angle, so they stand still in front of the turning blades.
  for (int i = 0; i < 8; ++i) {
    const float a = i * kTau / 8;
    c.line(0, -6 + y, 32 * std::cos(a), -6 + y + 32 * std::sin(a), 1.5f, Colour{220, 220, 230, 200});
  }
}

}  // namespace

// Replaces whatever transform the canvas had and leaves it reset, so a caller must set its own
// again afterwards. An unknown item name draws nothing.
void drawItemAt(Canvas& c, const std::string& item, float cx, float cy, float s) {
  c.setTransform(cx, cy, s, s);
  if (item == "gum") {
    c.ellipse(0, 4, 34, 24, Colour{230, 90, 170, 255});
    c.ellipse(-10, -4, 16, 10, Colour{250, 150, 210, 255});
    c.circle(16, 10, 6, Colour{200, 60, 140, 255});
  } else if (item == "health_1") {
    heart(c, 0, -4, 30, Colour{220, 30, 50, 255});
    c.rect(-5, -14, 5, 14, Colour{255, 255, 255, 255});
    c.rect(-14, -5, 14, 5, Colour{255, 255, 255, 255});
  } else if (item == "health_2") {
    heart(c, 0, -4, 34, Colour{255, 190, 20, 255});
    // The smaller red heart leaves the larger gold one showing as a rim.
    heart(c, 0, -2, 24, Colour{230, 40, 60, 255});
    c.rect(-4, -12, 4, 12, Colour{255, 255, 255, 255});
    c.rect(-12, -4, 12, 4, Colour{255, 255, 255, 255});
  } else if (item == "pencil") {
    // Setting the transform again replaces the upright one, so centre and scale are repeated with
    // the tilt. The shapes below can then be laid out as if the pencil were level.
    c.setTransform(cx, cy, s, s, -40);
    c.rect(-36, -8, 26, 8, Colour{250, 200, 40, 255});
    c.rect(-42, -8, -34, 8, Colour{230, 120, 140, 255});
    c.polygon({{26, -8}, {42, 0}, {26, 8}}, Colour{240, 210, 170, 255});
    // The lead shares the wood's apex and slope: the wood narrows from 8 to 0 over 16 units, so 6
    // units from the tip its half-height is 3.
    c.polygon({{36, -3}, {42, 0}, {36, 3}}, kOutline);
  } else if (item == "camera") {
    c.roundRect(-36, -20, 36, 26, 8, Colour{60, 60, 70, 255});
    c.roundRect(-20, -30, 0, -18, 3, Colour{60, 60, 70, 255});
    c.circle(4, 3, 18, Colour{180, 190, 200, 255});
    c.circle(4, 3, 11, Colour{30, 40, 80, 255});
    c.circle(0, -1, 4, Colour{255, 255, 255, 200});
    c.roundRect(20, -16, 32, -8, 2, Colour{255, 250, 180, 255});
  } else if (item == "mallet") {
    c.setTransform(cx, cy, s, s, -35);
    c.roundRect(-6, -10, 6, 44, 3, Colour{170, 110, 60, 255});
    c.roundRect(-34, -38, 34, -8, 8, Colour{200, 140, 80, 255});
    c.rect(-34, -28, 34, -24, Colour{150, 90, 50, 255});
  } else if (item == "knife") {
    c.setTransform(cx, cy, s, s, -45);
    c.polygon({{-8, -44}, {10, -20}, {10, 10}, {-8, 10}}, Colour{215, 225, 235, 255});
    c.line(-6, -38, -6, 8, 2, Colour{255, 255, 255, 255});
    c.roundRect(-10, 10, 12, 44, 4, Colour{60, 40, 30, 255});
  } else if (item == "spray") {
    c.roundRect(-16, -20, 16, 42, 6, Colour{60, 160, 60, 255});
    c.rect(-16, 0, 16, 16, Colour{250, 240, 90, 255});
    c.roundRect(-8, -32, 8, -20, 2, Colour{200, 200, 200, 255});
    c.rect(8, -30, 16, -26, Colour{200, 200, 200, 255});
    // The droplets run from x = 24 to 40 while their radius grows from 3 to 6.2; the i % 2 term
    // lifts every second one by 6 to scatter them.
    for (int i = 0; i < 5; ++i) c.circle(24 + i * 4.0f, -28 - (i % 2) * 6.0f + i, 3 + i * 0.8f, Colour{220, 255, 220, 170});
  } else if (item == "shoe") {
    c.roundRect(-40, 2, 40, 24, 10, Colour{110, 60, 30, 255});
    c.ellipse(16, 2, 26, 18, Colour{140, 80, 40, 255});
    c.roundRect(-40, -22, -4, 14, 8, Colour{140, 80, 40, 255});
    c.rect(-42, 20, 42, 28, Colour{50, 30, 20, 255});
    for (int i = 0; i < 3; ++i) c.line(-2 + i * 8.0f, -6, 4 + i * 8.0f, 2, 2.5f, Colour{240, 230, 210, 255});
  } else if (item == "fan") {
    fanShape(c, 0.4f, 0);
  } else if (item == "firecracker") {
    c.roundRect(-12, -24, 12, 40, 4, Colour{220, 40, 40, 255});
    c.rect(-12, -8, 12, 0, Colour{255, 210, 60, 255});
    c.rect(-12, 18, 12, 26, Colour{255, 210, 60, 255});
    c.line(0, -24, 10, -36, 3, Colour{120, 90, 60, 255});
    c.circle(11, -38, 6, Colour{255, 200, 40, 255});
    c.circle(11, -38, 3, Colour{255, 255, 220, 255});
  }
  c.resetTransform();
}

namespace {

// Items span about 100 local units, so the shorter side divided by 100 makes them fit. A 64 by 128
// canvas with fit 0.8 gives 0.64 * 0.8 = 0.512.
float itemScale(const Canvas& c, float fit) { return std::min(c.width(), c.height()) / 100.0f * fit; }

}  // namespace

void paintItem(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  if (context.integer("plate", 1) != 0) {
    const float r = std::min(w, h) / 2 - 1;
    canvas.circle(w / 2, h / 2, r, Colour{40, 30, 60, 255});
    canvas.circle(w / 2, h / 2, r * 0.9f, Colour{250, 245, 230, 255});
  }
  // With a plate the item shrinks to stay on its pale face: on a 100-pixel canvas the face has
  // radius 44.1 and the item's units reach 40 from the centre.
  drawItemAt(canvas, context.param("item", "gum"), w / 2, h / 2,
             itemScale(canvas, context.integer("plate", 1) != 0 ? 0.8f : 1.0f));
}

void paintPencil(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  // A still picture gets the full length, with 4 pixels free at each end. In an animation 208
  // pixels wide, the pencil is 20 long at progress 0, 110 at 0.5 and 200 at 1.
  const float length = (w - 8) * (context.frames > 1 ? 0.1f + 0.9f * context.progress() : 1.0f);
  const float x0 = (w - length) / 2;
  const float x1 = x0 + length;
  // The cap by height keeps a long pencil from getting a needle-thin point: at length 1000 and
  // height 20 the tip is 24, not 100.
  const float tip = std::min(length * 0.1f, h * 1.2f);
  canvas.rect(x0 + h * 0.5f, h * 0.2f, x1 - tip, h * 0.8f, Colour{250, 200, 40, 255});
  canvas.rect(x0 + h * 0.5f, h * 0.45f, x1 - tip, h * 0.55f, Colour{230, 170, 20, 255});
  // Drawn over the body, which starts at 0.5 h, so the two overlap by 0.1 h and no gap appears.
  canvas.roundRect(x0, h * 0.2f, x0 + h * 0.6f, h * 0.8f, h * 0.15f, Colour{230, 120, 140, 255});
  canvas.polygon({{x1 - tip, h * 0.2f}, {x1, h * 0.5f}, {x1 - tip, h * 0.8f}}, Colour{240, 210, 170, 255});
  canvas.polygon({{x1 - tip * 0.35f, h * 0.4f}, {x1, h * 0.5f}, {x1 - tip * 0.35f, h * 0.6f}}, kOutline);
}

void paintFan(Canvas& canvas, const PaintContext& context) {
  const float scale = itemScale(canvas, 0.95f);
  canvas.setTransform(canvas.width() / 2.0f, canvas.height() / 2.0f, scale, scale);
  if (context.param("anim") == "intro") {
    const float t = context.progress();
    // The fan starts 60 units low and reaches its resting place at progress 1, while the blades
    // turn by 2 radians.
    fanShape(canvas, t * 2.0f, (1.0f - t) * 60.0f);
  } else {
    // The three blades are alike, so a third of a turn looks the same as none and the loop closes
    // without a jump.
    fanShape(canvas, context.phase() * kTau / 3.0f, 0);
  }
  canvas.resetTransform();
}

void paintSmoke(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  for (int i = 0; i < 9; ++i) {
    // Unsigned arithmetic wraps on overflow, so each puff gets a varied but repeatable number from
    // the seed.
    const unsigned n = context.seed() + static_cast<unsigned>(i) * 2654435761u;
    const float a = i * kTau / 9;
    // Distances stay below 0.28 of the shorter side; with the puff radius of 0.18 the cloud keeps
    // inside the canvas. A remainder of 50 gives 0.12 + 0.08 = 0.2.
    const float d = std::min(w, h) * (0.12f + (n % 100) / 100.0f * 0.16f);
    const uint8_t grey = static_cast<uint8_t>(150 + n % 60);
    canvas.circle(w / 2 + d * std::cos(a), h / 2 + d * std::sin(a), std::min(w, h) * 0.18f,
                  Colour{grey, grey, grey, 170});
  }
  canvas.circle(w / 2, h / 2, std::min(w, h) * 0.22f, Colour{200, 200, 200, 190});
}

}  // namespace assetgen
