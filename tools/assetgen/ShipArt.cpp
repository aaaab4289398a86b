/*
 * Paints the mothership, its door plates and its gun. paintShip draws the hull or only its lights,
 * paintShipPart chooses a picture from the frame name, and paintGun turns animation progress into
 * arguments for drawGun, which the damaged gun also uses. Shapes are layered back to front, and
 * cracks follow a number sequence started from a seed, so the same seed repeats the same damage.
 */
#include "ShipArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Canvas.h"
#include "EffectArt.h"
#include "PaintContext.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
const Colour kHull{120, 130, 150, 255};
const Colour kHullDark{70, 76, 92, 255};

// Places 14 lights along the front of the hull. The angle runs from 0.05 to 0.95 of pi, so they go
// from left to right and hang lowest in the middle. on and off alternate, and offset decides which
// comes first.
void rimLights(Canvas& c, float w, float h, int offset, Colour on, Colour off) {
  for (int i = 0; i < 14; ++i) {
    const float a = 3.14159f * (0.05f + 0.9f * i / 13.0f);
    const float x = w / 2 - w * 0.46f * std::cos(a);
    const float y = h * 0.62f + h * 0.12f * std::sin(a);
    c.circle(x, y, w * 0.012f, (i + offset) % 2 == 0 ? on : off);
  }
}

// Draws level * 3 jagged lines of four segments each, from 15 down to 87 percent of the height.
// Level 0 draws nothing.
void drawCracks(Canvas& c, float w, float h, int level, unsigned seed) {
  const Colour crack{30, 20, 20, 255};
  unsigned state = seed;
  for (int i = 0; i < level * 3; ++i) {
    state = state * 1664525u + 1013904223u;
    // The low 8 bits are dropped because they repeat quickly in a generator of this kind. The
    // start lies between 0.15 and 0.84 of the width.
    float x = w * (0.15f + (state >> 8) % 70 / 100.0f);
    float y = h * 0.15f;
    for (int k = 0; k < 4; ++k) {
      state = state * 1664525u + 1013904223u;
      // Sideways step of -10 to 10 percent of the width. The cast to int comes before the
      // subtraction, which would otherwise wrap to a huge unsigned value.
      const float nx = x + (static_cast<int>((state >> 8) % 21) - 10) * w / 100.0f;
      const float ny = y + h * 0.18f;
      c.line(x, y, nx, ny, 2, crack);
      x = nx;
      y = ny;
    }
  }
  // Marks add up: level 3 has this scorch as well as the glowing hole.
  if (level >= 2) c.circle(w * 0.3f, h * 0.6f, h * 0.12f, Colour{40, 30, 30, 200});
  if (level >= 3) {
    c.circle(w * 0.65f, h * 0.4f, h * 0.18f, Colour{30, 20, 20, 230});
    c.circle(w * 0.65f, h * 0.4f, h * 0.08f, Colour{255, 120, 30, 220});
  }
}

void drawGun(Canvas& c, float open, bool flash, bool damaged) {
  const float w = static_cast<float>(c.width());
  const float h = static_cast<float>(c.height());
  c.roundRect(w * 0.1f, h * 0.55f, w * 0.9f, h * 0.98f, w * 0.12f, kHullDark);
  c.circle(w / 2, h * 0.6f, w * 0.32f, kHull);
  // At 0 the two halves meet in the middle. At 1 each has moved by 0.3 w, so the left one starts
  // at -0.1 w, partly outside the canvas.
  const float hatch = open * w * 0.3f;
  c.roundRect(w * 0.2f - hatch, h * 0.3f, w / 2 - hatch, h * 0.62f, 6, kHullDark.scaled(1.2f));
  c.roundRect(w / 2 + hatch, h * 0.3f, w * 0.8f + hatch, h * 0.62f, 6, kHullDark.scaled(1.2f));
  // Drawn over the hatch and growing upward as it opens: at open = 1 the barrel's top is at 0.08
  // h. At 0.2 or less there is no barrel yet.
  if (open > 0.2f) {
    const float barrel = h * 0.5f * open;
    c.roundRect(w * 0.42f, h * 0.58f - barrel, w * 0.58f, h * 0.62f, 4, Colour{50, 50, 60, 255});
    c.circle(w / 2, h * 0.6f - barrel, w * 0.1f, Colour{255, 60, 60, 255});
  }
  if (flash) {
    c.circle(w / 2, h * 0.12f, w * 0.22f, Colour{255, 240, 120, 230});
    c.circle(w / 2, h * 0.12f, w * 0.12f, Colour{255, 255, 255, 255});
  }
  if (damaged) {
    c.circle(w / 2, h * 0.6f, w * 0.34f, Colour{255, 40, 20, 120});
    // Fixed level and seed, so the damaged gun has the same cracks whichever entry asks for it.
    drawCracks(c, w, h, 2, 7);
  }
}

}  // namespace

void paintShip(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  const std::string part = context.param("part", "base");
  // The overlay returns before any hull is drawn, leaving the rest of the canvas as it was. A part
  // name that is not known is painted like "base".
  if (part == "lights") {
    rimLights(canvas, w, h, 0, Colour{255, 255, 140, 255}, Colour{255, 80, 80, 255});
    canvas.ellipse(w / 2, h * 0.3f, w * 0.2f, h * 0.08f, Colour{180, 255, 255, 90});
    return;
  }
  const bool alt = part == "base_alt";
  canvas.ellipse(w / 2, h * 0.35f, w * 0.27f, h * 0.3f, Colour{170, 230, 255, 230});  // dome
  canvas.ellipse(w / 2, h * 0.4f, w * 0.2f, h * 0.18f, Colour{120, 200, 230, 200});
  canvas.ellipse(w / 2, h * 0.62f, w * 0.49f, h * 0.2f, kHullDark);                   // hull
  canvas.ellipse(w / 2, h * 0.6f, w * 0.48f, h * 0.17f, kHull);
  canvas.ellipse(w / 2, h * 0.74f, w * 0.34f, h * 0.1f, kHullDark.scaled(0.8f));
  // bays behind the three doors, where the saucers come out
  // (laid out for the 800 x 512 hull the doors are placed on)
  const float kx = w / 800.0f;
  const float ky = h / 512.0f;
  const Colour bay{30, 30, 40, 255};
  // Bay corners are in 800 x 512 units and scale with the canvas: at 400 x 256 this one spans x 27
  // to 105 and y 112 to 155. The corner radius stays 10 pixels.
  canvas.roundRect(54 * kx, 224 * ky, 210 * kx, 310 * ky, 10, bay);
  canvas.roundRect(268 * kx, 276 * ky, 424 * kx, 346 * ky, 10, bay);
  canvas.roundRect(484 * kx, 224 * ky, 640 * kx, 310 * ky, 10, bay);
  rimLights(canvas, w, h, alt ? 1 : 0, alt ? Colour{255, 80, 80, 255} : Colour{120, 255, 120, 255},
            alt ? Colour{120, 255, 120, 255} : Colour{255, 80, 80, 255});
}

void paintShipPart(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  const std::string& name = context.name;
  if (name.find("sparks") != std::string::npos) {
    paintSparkle(canvas, context);
    return;
  }
  // Must be tested before the general "_damaged" search, which would match this name too and paint
  // a door plate.
  if (name.find("gun_damaged") != std::string::npos) {
    drawGun(canvas, 1.0f, false, true);
    return;
  }
  int level = 0;
  const size_t damaged = name.find("_damaged");
  // 8 is the length of "_damaged", so atoi starts at the digit: "door2_damaged3" gives level 3.
  // Without a digit it returns 0, an undamaged plate.
  if (damaged != std::string::npos) level = std::atoi(name.c_str() + damaged + 8);
  const Colour plate = kHull.scaled(1.15f).mixed(Colour{140, 90, 80, 255}, level * 0.15f);
  canvas.roundRect(0, 0, w, h, 10, kHullDark);
  canvas.roundRect(4, 4, w - 4, h - 4, 8, plate);
  canvas.rect(w / 2 - 2, 4, w / 2 + 2, h - 4, kHullDark);
  for (int i = 0; i < 4; ++i) {
    // Four dots evenly spaced from 12 to w - 12: on a plate 84 wide they sit at 12, 32, 52 and 72.
    canvas.circle(12 + i * (w - 24) / 3, 12, 3, kHullDark);
  }
  drawCracks(canvas, w, h, level, context.seed());
}

void paintGun(Canvas& canvas, const PaintContext& context) {
  // A single frame has progress 1, so a one-frame opening shows the gun fully open.
  const float t = context.progress();
  if (context.param("anim") == "shoot") {
    // With five frames progress is 0, 0.25, 0.5, 0.75 and 1, so the flash shows in the second and
    // third.
    drawGun(canvas, 1.0f, t > 0.2f && t < 0.7f, false);
  } else {
    drawGun(canvas, t, false, false);
  }
}

}  // namespace assetgen
