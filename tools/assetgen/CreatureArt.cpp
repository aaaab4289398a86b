/*
 * Draws creatures from flat shapes, combining a fixed look chosen by kind with a pose worked out
 * from the animation name and frame. The public painters set a transform that puts the origin
 * mid-frame, run the one shared drawing routine in local units, then reset the transform. Poses
 * carry plain numbers, so a new animation usually needs only new pose values, not new drawing
 * code. Shapes are painted back to front, and many joints rely on a later shape covering the end
 * of an earlier one, so the order of the draw calls matters.
 */
#include "CreatureArt.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "Canvas.h"
#include "PaintContext.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;

enum class Body { Round, Tall, Square, Pear, Spiky, Saucer };

struct Look {
  Colour body;
  Colour accent;
  Body shape;
  float rx, ry;  // body radii in local units (the frame is -50..50)
  int eyes;
  bool horns, antenna, fuse, halo;
  int guns;
};

// Kinds follow the creature table: 0 walker ... 11 advanced saucer.
const Look& look(int kind) {
  // The row index is the kind and the columns follow the field order of Look, so neither can be
  // reordered alone. Out-of-range kinds are clamped: -1 draws row 0 and 12 draws row 11.
  static const Look looks[] = {
      {{92, 207, 58, 255}, {40, 120, 30, 255}, Body::Round, 30, 28, 2, false, false, false, false, 0},
      {{154, 167, 180, 255}, {90, 220, 90, 255}, Body::Saucer, 46, 13, 2, false, false, false, false, 0},
      {{255, 140, 26, 255}, {170, 70, 10, 255}, Body::Tall, 20, 32, 2, false, true, false, false, 0},
      {{245, 216, 32, 255}, {160, 120, 10, 255}, Body::Round, 31, 29, 2, true, false, false, false, 0},
      {{58, 120, 224, 255}, {20, 50, 130, 255}, Body::Square, 36, 32, 2, false, false, false, false, 0},
      {{160, 80, 216, 255}, {90, 30, 140, 255}, Body::Pear, 30, 32, 3, false, false, false, false, 0},
      {{224, 58, 58, 255}, {60, 60, 60, 255}, Body::Round, 32, 31, 2, false, false, true, false, 0},
      {{48, 208, 224, 255}, {20, 110, 140, 255}, Body::Spiky, 26, 26, 2, false, false, false, false, 0},
      {{138, 160, 48, 255}, {70, 80, 20, 255}, Body::Round, 29, 29, 2, false, true, false, false, 1},
      {{192, 40, 144, 255}, {100, 10, 70, 255}, Body::Square, 34, 33, 3, true, false, false, false, 2},
      {{32, 168, 144, 255}, {180, 255, 240, 255}, Body::Tall, 24, 30, 2, false, false, false, true, 0},
      {{224, 176, 64, 255}, {230, 80, 200, 255}, Body::Saucer, 46, 13, 2, false, true, false, false, 0},
  };
  return looks[std::clamp(kind, 0, 11)];
}

// The defaults describe a creature standing still and facing front; each animation changes only
// the fields it needs. Lengths are in local units, and a positive bob moves the body up although y
// grows downwards.
struct Pose {
  float bob = 0;       // lift off the ground
  float squash = 1;    // vertical scale of the body
  float widen = 1;     // horizontal scale of the body
  float lean = 0;      // horizontal shift
  float legPhase = 0;  // walking cycle, radians
  bool walking = false;
  float look = 0;      // -1 left, 0 front, 1 right
  float mouth = 0;     // 0 closed .. 1 wide open
  bool dizzy = false;
  float stars = 0;     // angle of the stars around a stunned head
  float crush = 0;     // 0 whole .. 1 flat splat
  float burst = 0;     // explosion progress
  float vanish = 0;    // teleport progress
  bool flash = false;  // muzzle flash
  bool blink = false;
  float lights = 0;    // saucer light chase
};

bool listed(const std::string& list, int value) {
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    // Empty items are skipped because atoi would read them as 0. With the list "3,5", value 5
    // matches; an empty list matches nothing.
    if (!item.empty() && std::atoi(item.c_str()) == value) return true;
  }
  return false;
}

// Repeating motions take phase(), where one unit is a full sine cycle, while one-shot changes such
// as crush, burst and vanish take progress() directly. An animation name that matches no branch
// gives the default standing pose.
Pose poseFor(const PaintContext& context) {
  const std::string anim = context.param("anim", "walk_forward");
  const float phase = context.phase();
  const float t = context.progress();
  Pose pose;
  // A prefix test: any name starting with "walk" moves the legs, and only the left and right
  // variants also turn and shift the body.
  if (anim.rfind("walk", 0) == 0) {
    pose.walking = true;
    pose.legPhase = kTau * phase;
    // The absolute value gives two rises per leg cycle, one for each step, and keeps the body from
    // sinking below its resting height.
    pose.bob = 3.0f * std::fabs(std::sin(pose.legPhase));
    if (anim == "walk_left") {
      pose.look = -1;
      pose.lean = -3;
    } else if (anim == "walk_right") {
      pose.look = 1;
      pose.lean = 3;
    }
  } else if (anim == "hover") {
    // The added 4 keeps the lift within 0..8, so a hovering creature never dips under its rest
    // position.
    pose.bob = 4.0f + 4.0f * std::sin(kTau * phase);
    pose.lights = phase;
  } else if (anim == "idle") {
    pose.squash = 1.0f + 0.05f * std::sin(kTau * phase);
    pose.blink = context.frame == context.frames / 2;
  } else if (anim == "attack") {
    // Half a sine wave: shut at t = 0, fully open at 0.5 and practically shut again at 1. The body
    // stretches with it, by up to 15 percent in height and 8 percent in width.
    pose.mouth = std::sin(3.14159f * t);
    pose.squash = 1.0f + 0.15f * pose.mouth;
    pose.widen = 1.0f + 0.08f * pose.mouth;
    // The flashframes list counts frames from 1 while context.frame is one lower, hence the + 1.
    pose.flash = listed(context.param("flashframes"), context.frame + 1);
    pose.lights = phase;
  } else if (anim == "stunned") {
    pose.dizzy = true;
    pose.stars = kTau * phase;
    pose.lean = 3.0f * std::sin(kTau * phase);
  } else if (anim == "crushed") {
    pose.crush = t;
  } else if (anim == "explode") {
    pose.burst = t;
  } else if (anim == "transport") {
    pose.vanish = t;
  }
  return pose;
}

void drawEyes(Canvas& c, const Look& l, const Pose& p, float cx, float cy, float spread) {
  const float eyeR = l.eyes == 3 ? 5.5f : 7.0f;
  const Colour white{250, 250, 250, 255};
  const Colour pupil{20, 20, 30, 255};
  for (int i = 0; i < l.eyes; ++i) {
    // Centres the row of eyes on cx whatever their number: with spread 15, three eyes sit at -15,
    // 0 and 15, and two at -7.5 and 7.5.
    const float offset = l.eyes == 1 ? 0.0f : (static_cast<float>(i) - (l.eyes - 1) / 2.0f) * spread;
    const float ex = cx + offset + p.look * 4.0f;
    // The middle eye of three is raised, so the eyes form a triangle instead of a crowded row.
    const float ey = cy - (l.eyes == 3 && i == 1 ? 6.0f : 0.0f);
    // Crossed-out eyes take precedence over a blink, and both replace the open eye entirely.
    if (p.dizzy || p.crush > 0.35f) {
      c.line(ex - eyeR * 0.7f, ey - eyeR * 0.7f, ex + eyeR * 0.7f, ey + eyeR * 0.7f, 2.5f, pupil);
      c.line(ex - eyeR * 0.7f, ey + eyeR * 0.7f, ex + eyeR * 0.7f, ey - eyeR * 0.7f, 2.5f, pupil);
      continue;
    }
    if (p.blink) {
      c.line(ex - eyeR, ey, ex + eyeR, ey, 2.5f, pupil);
      continue;
    }
    c.circle(ex, ey, eyeR, white);
    c.circle(ex + p.look * 2.5f, ey + 1.0f, eyeR * 0.5f, pupil);
  }
}

void drawStars(Canvas& c, float cx, float cy, float angle) {
  const Colour star{255, 235, 60, 255};
  for (int i = 0; i < 3; ++i) {
    // Three stars a third of a turn apart follow a wide, flat ellipse, which reads as a ring
    // circling the head seen from the side.
    const float a = angle + i * kTau / 3.0f;
    const float sx = cx + 22.0f * std::cos(a);
    const float sy = cy + 7.0f * std::sin(a);
    std::vector<Point> points;
    for (int k = 0; k < 10; ++k) {
      const float r = k % 2 == 0 ? 5.5f : 2.3f;
      // Starting a quarter turn back puts the first outer point straight up, since y grows
      // downwards. Even vertices are tips and odd ones are notches.
      const float pa = k * kTau / 10.0f - kTau / 4.0f;
      points.push_back(Point{sx + r * std::cos(pa), sy + r * std::sin(pa)});
    }
    c.polygon(points, star);
  }
}

void drawSaucer(Canvas& c, const Look& l, const Pose& p) {
  // Only the craft moves with bob; the shadow below keeps a fixed height, and the changing gap
  // between them shows the hover.
  const float y = 6.0f - p.bob;
  c.ellipse(0, 44, 30, 5, Colour{0, 0, 0, 60});
  c.ellipse(0, y - 8, 20, 18, Colour{200, 240, 255, 200});           // dome
  c.circle(0, y - 10, 10, l.accent);                                     // pilot
  // The pilot gets a temporary Look with two eyes and zero radii, because drawEyes reads only the
  // eye count from it.
  drawEyes(c, Look{l.body, l.accent, l.shape, 0, 0, 2, false, false, false, false, 0}, p, 0, y - 12, 7);
  // Painted after the dome and pilot so that the disc hides their lower parts.
  c.ellipse(0, y, l.rx, l.ry, l.body);                                   // disc
  c.ellipse(0, y + 3, l.rx * 0.9f, l.ry * 0.45f, l.body.scaled(0.7f));
  for (int i = 0; i < 6; ++i) {
    const float lx = -35.0f + i * 14.0f;
    // Every third lamp is lit, and the pattern steps as lights grows: at 0 lamps 0 and 3 glow, at
    // 0.17 the step is 1 and lamps 2 and 5 glow.
    const bool lit = (i + static_cast<int>(p.lights * 6)) % 3 == 0;
    c.circle(lx, y + 1, 3.2f, lit ? Colour{255, 255, 120, 255} : l.accent.scaled(0.6f));
  }
  if (l.antenna) {
    c.line(0, y - 26, 0, y - 36, 2, l.body.scaled(0.6f));
    c.circle(0, y - 37, 3.5f, Colour{255, 80, 80, 255});
  }
  // For a saucer, mouth controls a beam under the disc instead of a mouth; it reaches 22 units
  // down when fully open.
  if (p.mouth > 0) {
    c.polygon({{-8, y + l.ry}, {8, y + l.ry}, {0, y + l.ry + 22 * p.mouth}}, Colour{255, 255, 150, 200});
  }
}

void drawSpikes(Canvas& c, const Look& l, float cx, float cy, float rx) {
  std::vector<Point> points;
  for (int k = 0; k < 24; ++k) {
    // Alternating radii turn 24 vertices into 12 spikes. The notches lie 2 units inside the body
    // radius, so the body painted later hides the spikes' roots.
    const float r = k % 2 == 0 ? rx + 12.0f : rx - 2.0f;
    const float a = k * kTau / 24.0f;
    points.push_back(Point{cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  c.polygon(points, l.accent);
}

void drawLegs(Canvas& c, const Look& l, const Pose& p, float bodyBottom, float cx) {
  // Uses the unscaled radius, so the hips keep their distance while the body stretches or narrows.
  const float spread = l.rx * 0.55f;
  const float width = l.shape == Body::Square ? 9.0f : 7.0f;
  for (int side = -1; side <= 1; side += 2) {
    // The right leg runs half a cycle behind the left, so the feet swing in opposite directions.
    const float swing = p.walking ? 6.0f * std::sin(p.legPhase + (side > 0 ? 3.14159f : 0.0f)) : 0.0f;
    // Negative sine values are cut to 0: each foot is raised for half of the cycle and stays on
    // the ground for the other half.
    const float lift = p.walking ? std::max(0.0f, 4.0f * std::sin(p.legPhase + (side > 0 ? 3.14159f : 0.0f))) : 0.0f;
    const float hipX = cx + side * spread;
    const float footX = hipX + swing + p.look * 3.0f;
    const float footY = 42.0f - lift;
    // The leg starts 4 units inside the body, which is painted afterwards and covers the joint.
    c.line(hipX, bodyBottom - 4, footX, footY, width, l.body.scaled(0.75f));
    c.ellipse(footX + p.look * 2.0f, footY + 1, width * 0.9f, 3.5f, l.accent);
  }
}

void drawBurst(Canvas& c, float progress) {
  const float r = 10.0f + 38.0f * progress;
  // Fades from 255 to about a fifth of that, so the blast is still visible at progress 1, when r
  // has grown from 10 to 48.
  const uint8_t alpha = static_cast<uint8_t>(255 * (1.0f - progress * 0.8f));
  c.circle(0, 0, r, Colour{255, 140, 20, alpha});
  c.circle(0, 0, r * 0.7f, Colour{255, 220, 60, alpha});
  c.circle(0, 0, r * 0.35f, Colour{255, 255, 220, alpha});
  for (int i = 0; i < 8; ++i) {
    const float a = i * kTau / 8.0f + 0.3f;
    const float d = r * 1.1f;
    c.circle(d * std::cos(a), d * std::sin(a), 4.0f * (1.0f - progress) + 1.0f, Colour{90, 60, 40, alpha});
  }
}

void drawCreature(Canvas& c, int kind, const Pose& p) {
  const Look& l = look(kind);
  if (l.shape == Body::Saucer) {
    // Saucers have no body to flatten, so being crushed is shown as the same blast as exploding.
    // poseFor sets at most one of the two values, and max picks it.
    if (p.crush > 0 || p.burst > 0) {
      drawBurst(c, std::max(p.crush, p.burst));
      return;
    }
    drawSaucer(c, l, p);
    return;
  }
  // A full crush leaves a fifth of the height and 1.7 times the width; a full vanish narrows the
  // body to 15 percent.
  const float squash = p.squash * (1.0f - 0.8f * p.crush);
  const float widen = p.widen * (1.0f + 0.7f * p.crush) * (1.0f - 0.85f * p.vanish);
  const float rx = l.rx * widen;
  const float ry = l.ry * squash;
  const float ground = 42.0f;
  const float legRoom = p.crush > 0 ? 0.0f : (l.shape == Body::Tall ? 16.0f : 10.0f);
  const float cx = p.lean;
  // Works upwards from the ground, so a change in ry moves the top of the body and not its base.
  // Kind 0 at rest gives 42 - 10 - 28 = 4; fully crushed, ry is 5.6 and, with no leg room, cy
  // becomes 36.4.
  const float cy = ground - legRoom - ry - p.bob;
  const uint8_t alpha = static_cast<uint8_t>(255 * (1.0f - 0.7f * p.vanish));
  const Colour body = l.body.withAlpha(alpha);

  c.ellipse(cx, ground + 2, rx * 0.9f, 5, Colour{0, 0, 0, 60});
  if (p.crush > 0) {  // splat drops spread as it flattens
    for (int i = 0; i < 6; ++i) {
      const float a = i * kTau / 6.0f + 0.5f;
      const float d = rx * (0.8f + 0.6f * p.crush);
      c.circle(cx + d * std::cos(a), ground - 6 + 0.4f * d * std::sin(a), 3.0f + 5.0f * p.crush, l.accent);
    }
  }
  if (p.burst > 0) {
    drawBurst(c, p.burst);
    // In the first half of the explosion the creature is still drawn over the blast; after that
    // only the blast and the ground shadow remain.
    if (p.burst > 0.5f) return;
  }
  if (legRoom > 0 && p.vanish < 0.9f) drawLegs(c, l, p, cy + ry, cx);
  if (l.shape == Body::Spiky) drawSpikes(c, l, cx, cy, rx);
  if (l.shape == Body::Spiky) {  // wings
    // Wings have no phase of their own: they borrow the star angle when stunned and the bob while
    // walking or hovering, and rest level in a still pose.
    const float flap = 6.0f * std::sin(p.stars + p.bob);
    c.ellipse(cx - rx - 8, cy - 8 - flap, 12, 7, Colour{220, 250, 255, 170});
    c.ellipse(cx + rx + 8, cy - 8 - flap, 12, 7, Colour{220, 250, 255, 170});
  }
  for (int g = 0; g < l.guns; ++g) {
    // A single gun goes on the left, and a pair takes one side each. Guns are painted before the
    // body, which covers their inner edge.
    const float side = l.guns == 1 ? -1.0f : (g == 0 ? -1.0f : 1.0f);
    const float gx = cx + side * (rx - 2);
    const float gy = cy + ry * 0.35f;
    c.roundRect(gx - 6, gy - 4, gx + 6, gy + 18, 3, Colour{70, 70, 80, alpha});
    if (p.flash) {
      c.circle(gx, gy + 24, 9, Colour{255, 240, 120, 230});
      c.circle(gx, gy + 24, 5, Colour{255, 255, 255, 255});
    }
  }
  switch (l.shape) {
    case Body::Square:
      c.roundRect(cx - rx, cy - ry, cx + rx, cy + ry, std::min(rx, ry) * 0.45f, body);
      break;
    case Body::Pear:
      // The two ellipses together still span exactly cy - ry to cy + ry, which the parts fixed to
      // the top of the head depend on.
      c.ellipse(cx, cy + ry * 0.2f, rx, ry * 0.8f, body);
      c.ellipse(cx, cy - ry * 0.3f, rx * 0.7f, ry * 0.7f, body);
      break;
    // Round, Tall and Spiky share the plain ellipse; Saucer has already returned above.
    default:
      c.ellipse(cx, cy, rx, ry, body);
      break;
  }
  // scaled() keeps the opaque alpha of the look, so the fade has to be applied again here.
  c.ellipse(cx, cy + ry * 0.35f, rx * 0.55f, ry * 0.4f, l.body.scaled(1.25f).withAlpha(alpha));  // belly
  if (l.horns) {
    c.polygon({{cx - rx * 0.6f, cy - ry * 0.7f}, {cx - rx * 0.3f, cy - ry * 0.85f}, {cx - rx * 0.7f, cy - ry - 12}},
              l.accent);
    c.polygon({{cx + rx * 0.6f, cy - ry * 0.7f}, {cx + rx * 0.3f, cy - ry * 0.85f}, {cx + rx * 0.7f, cy - ry - 12}},
              l.accent);
  }
  if (l.antenna) {
    // The roots start 2 units below the top of the head to avoid a gap, and the tips lean towards
    // the side the creature faces.
    c.line(cx - 5, cy - ry + 2, cx - 10 + p.look * 3, cy - ry - 12, 2.5f, l.accent);
    c.line(cx + 5, cy - ry + 2, cx + 10 + p.look * 3, cy - ry - 12, 2.5f, l.accent);
    c.circle(cx - 10 + p.look * 3, cy - ry - 13, 3.5f, Colour{255, 240, 90, 255});
    c.circle(cx + 10 + p.look * 3, cy - ry - 13, 3.5f, Colour{255, 240, 90, 255});
  }
  if (l.fuse) {
    c.roundRect(cx - 6, cy - ry - 6, cx + 6, cy - ry + 4, 2, l.accent);
    c.line(cx, cy - ry - 6, cx + 8, cy - ry - 16, 2.5f, Colour{120, 90, 60, 255});
    // The spark radius stays within 2..6, pulsing twice per leg cycle when walking and following
    // the mouth during an attack.
    const float spark = 4.0f + 2.0f * std::sin(p.legPhase * 2 + p.mouth * 6);
    c.circle(cx + 9, cy - ry - 17, spark, Colour{255, 200, 40, 255});
  }
  if (l.halo) {
    c.ring(cx, cy - ry - 6, 14.0f * widen, 3, l.accent.withAlpha(static_cast<uint8_t>(200 * (1.0f - p.vanish))));
  }
  if (p.crush < 0.8f && p.vanish < 0.8f) drawEyes(c, l, p, cx, cy - ry * 0.3f, rx * 0.5f);
  if (p.mouth > 0.05f) {
    c.ellipse(cx + p.look * 3, cy + ry * 0.3f, rx * 0.35f, 2.0f + ry * 0.3f * p.mouth, Colour{80, 10, 20, 255});
    // The teeth are a strip 4 units high whose upper edge meets the top of the mouth ellipse, so
    // they move up as the mouth opens.
    c.rect(cx - rx * 0.25f, cy + ry * 0.3f - 2.0f - ry * 0.3f * p.mouth, cx + rx * 0.25f,
           cy + ry * 0.3f - ry * 0.3f * p.mouth + 2.0f, Colour{250, 250, 250, 255});
  }
  if (p.dizzy) drawStars(c, cx, cy - ry - 6, p.stars);
  if (p.vanish > 0) {
    const Colour sparkle{200, 255, 250, static_cast<uint8_t>(255 * p.vanish)};
    for (int i = 0; i < 5; ++i) {
      // Five rings, half a body radius apart, run from the top of the body to its bottom and widen
      // from 8 to 28 units while the body narrows.
      const float sy = cy - ry + i * ry * 0.5f;
      c.ring(cx, sy, 8.0f + 20.0f * p.vanish, 2, sparkle);
    }
  }
}

void applyFrameTransform(Canvas& canvas, float scale) {
  canvas.setTransform(canvas.width() / 2.0f, canvas.height() / 2.0f, scale, scale);
}

}  // namespace

void paintCreatureFrame(Canvas& canvas, const PaintContext& context) {
  // The shorter side of the canvas maps to 100 local units, so a 200 by 100 canvas gets scale 1
  // and the creature is not distorted.
  applyFrameTransform(canvas, std::min(canvas.width(), canvas.height()) / 100.0f);
  drawCreature(canvas, context.integer("kind", 0), poseFor(context));
  canvas.resetTransform();
}

void paintCreaturePortrait(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  // The spotlight is drawn in pixels, before the transform is set. The two translucent ellipses
  // overlap, which makes the middle brighter than the rim.
  canvas.ellipse(w / 2, h / 2, w * 0.48f, h * 0.48f, Colour{255, 255, 255, 90});
  canvas.ellipse(w / 2, h / 2, w * 0.40f, h * 0.40f, Colour{255, 255, 255, 70});
  // Dividing by 110 rather than 100 leaves a small margin around the creature.
  applyFrameTransform(canvas, std::min(w, h) / 110.0f);
  Pose pose;
  pose.mouth = 0.3f;
  drawCreature(canvas, context.integer("kind", 0), pose);
  canvas.resetTransform();
}

void drawCreatureAt(Canvas& canvas, int kind, float cx, float cy, float size) {
  // The given size covers the whole 100-unit frame, so size 50 draws at half scale. The transform
  // is reset afterwards, so a caller using its own must set it again.
  canvas.setTransform(cx, cy, size / 100.0f, size / 100.0f);
  drawCreature(canvas, kind, Pose{});
  canvas.resetTransform();
}

}  // namespace assetgen
