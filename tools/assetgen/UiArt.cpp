/*
 * Paints the user interface pictures, from panels and buttons to currency marks and ratings. Each
 * painter takes the canvas size as its layout box, so a recipe adapts to the resolution, though
 * some margins are fixed pixels. Where a painter has options, they come from the context, with the
 * default beside each lookup. Shapes are laid down back to front, so the order of the drawing
 * calls is part of the picture. No state is kept between calls.
 */
#include "UiArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Canvas.h"
#include "PaintContext.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
const Colour kWhite{255, 255, 255, 255};
const Colour kInk{30, 24, 40, 255};

Colour stateColour(Colour base, ButtonState state) {
  switch (state) {
    case ButtonState::Down: return base.scaled(0.7f);
    case ButtonState::Disabled: return base.greyed();
    case ButtonState::Up: break;
  }
  return base;
}

// Alternates outer and inner corners over points * 2 vertices. Subtracting a quarter turn puts the
// first tip straight up, as y grows downwards; 8 points give 16 vertices 22.5 degrees apart.
void star(Canvas& c, float cx, float cy, float outer, float inner, int points, Colour colour) {
  std::vector<Point> shape;
  for (int k = 0; k < points * 2; ++k) {
    const float r = k % 2 == 0 ? outer : inner;
    const float a = k * kTau / (points * 2) - kTau / 4;
    shape.push_back(Point{cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  c.polygon(shape, colour);
}

// Symbols drawn in a box of half-size s around (cx, cy).
void drawIcon(Canvas& c, const std::string& icon, float cx, float cy, float s, Colour ink) {
  // Strokes scale with the icon but get no thinner than 2 px: s = 32 gives about 7, s = 8 gives 2
  // rather than 1.76. An unknown icon name draws nothing.
  const float w = std::max(2.0f, s * 0.22f);
  if (icon == "close") {
    c.line(cx - s * 0.5f, cy - s * 0.5f, cx + s * 0.5f, cy + s * 0.5f, w, ink);
    c.line(cx - s * 0.5f, cy + s * 0.5f, cx + s * 0.5f, cy - s * 0.5f, w, ink);
  } else if (icon == "pause") {
    c.roundRect(cx - s * 0.5f, cy - s * 0.55f, cx - s * 0.15f, cy + s * 0.55f, 2, ink);
    c.roundRect(cx + s * 0.15f, cy - s * 0.55f, cx + s * 0.5f, cy + s * 0.55f, 2, ink);
  } else if (icon == "home") {
    c.polygon({{cx, cy - s * 0.65f}, {cx + s * 0.7f, cy}, {cx - s * 0.7f, cy}}, ink);
    // Starts one pixel above the roof's base so that no seam shows between the two shapes.
    c.rect(cx - s * 0.45f, cy - 1, cx + s * 0.45f, cy + s * 0.6f, ink);
  } else if (icon == "settings") {
    star(c, cx, cy, s * 0.7f, s * 0.5f, 8, ink);
    c.circle(cx, cy, s * 0.22f, Colour{0, 0, 0, 110});
  } else if (icon == "replay") {
    c.ring(cx, cy, s * 0.45f, w, ink);
    c.polygon({{cx + s * 0.25f, cy - s * 0.75f}, {cx + s * 0.75f, cy - s * 0.45f}, {cx + s * 0.25f, cy - s * 0.15f}}, ink);
  } else if (icon == "next" || icon == "arrow_right") {
    c.polygon({{cx - s * 0.4f, cy - s * 0.6f}, {cx + s * 0.6f, cy}, {cx - s * 0.4f, cy + s * 0.6f}}, ink);
  } else if (icon == "back" || icon == "arrow_left") {
    c.polygon({{cx + s * 0.4f, cy - s * 0.6f}, {cx - s * 0.6f, cy}, {cx + s * 0.4f, cy + s * 0.6f}}, ink);
  } else if (icon == "share") {
    c.line(cx - s * 0.45f, cy, cx + s * 0.4f, cy - s * 0.45f, w * 0.6f, ink);
    c.line(cx - s * 0.45f, cy, cx + s * 0.4f, cy + s * 0.45f, w * 0.6f, ink);
    c.circle(cx - s * 0.45f, cy, s * 0.2f, ink);
    c.circle(cx + s * 0.4f, cy - s * 0.45f, s * 0.2f, ink);
    c.circle(cx + s * 0.4f, cy + s * 0.45f, s * 0.2f, ink);
  } else if (icon == "email") {
    c.roundRect(cx - s * 0.65f, cy - s * 0.45f, cx + s * 0.65f, cy + s * 0.45f, 2, ink);
    c.line(cx - s * 0.6f, cy - s * 0.4f, cx, cy + s * 0.05f, w * 0.5f, Colour{200, 200, 200, 255});
    c.line(cx + s * 0.6f, cy - s * 0.4f, cx, cy + s * 0.05f, w * 0.5f, Colour{200, 200, 200, 255});
  } else if (icon == "message") {
    c.roundRect(cx - s * 0.65f, cy - s * 0.5f, cx + s * 0.65f, cy + s * 0.3f, s * 0.2f, ink);
    c.polygon({{cx - s * 0.3f, cy + s * 0.2f}, {cx - s * 0.05f, cy + s * 0.2f}, {cx - s * 0.4f, cy + s * 0.65f}}, ink);
  } else if (icon == "dot") {
    c.circle(cx, cy, s * 0.45f, ink);
  } else if (icon == "knob") {
    c.circle(cx, cy, s * 0.8f, ink);
    c.circle(cx - s * 0.2f, cy - s * 0.25f, s * 0.25f, kWhite.withAlpha(150));
  }
}

// Keeps only items of exactly four numbers, which lets paintPanel() index 0 to 3 without a check.
// "10,20,30,40;5,6" yields one hole, as the short item is dropped; a field that is not a number
// counts as 0.
std::vector<std::vector<int>> parseHoles(const std::string& text) {
  std::vector<std::vector<int>> holes;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ';')) {
    std::vector<int> numbers;
    std::stringstream values(item);
    std::string number;
    while (std::getline(values, number, ',')) numbers.push_back(std::atoi(number.c_str()));
    if (numbers.size() == 4) holes.push_back(numbers);
  }
  return holes;
}

// Each smaller circle covers the middle of the one before and leaves a rim: at r = 20 the second
// has radius 16.8, so the dark rim is 3.2 px wide.
void drawCoinAt(Canvas& canvas, float cx, float cy, float r) {
  canvas.circle(cx, cy, r, Colour{170, 110, 0, 255});
  canvas.circle(cx, cy, r * 0.84f, Colour{251, 190, 0, 255});
  canvas.circle(cx, cy, r * 0.55f, Colour{255, 220, 80, 255});
  canvas.ellipse(cx - r * 0.25f, cy - r * 0.35f, r * 0.25f, r * 0.15f, Colour{255, 255, 255, 150});
}

void drawCrystalAt(Canvas& canvas, float cx, float cy, float r) {
  const Colour dark{110, 30, 180, 255};
  const Colour mid{180, 72, 255, 255};
  const Colour light{225, 180, 255, 255};
  canvas.polygon({{cx, cy - r * 0.92f}, {cx + r * 0.84f, cy - r * 0.24f}, {cx, cy + r * 0.92f}, {cx - r * 0.84f, cy - r * 0.24f}},
                 dark);
  canvas.polygon({{cx, cy - r * 0.8f}, {cx + r * 0.68f, cy - r * 0.24f}, {cx, cy + r * 0.76f}, {cx - r * 0.68f, cy - r * 0.24f}},
                 mid);
  canvas.polygon({{cx, cy - r * 0.8f}, {cx + r * 0.28f, cy - r * 0.24f}, {cx, cy}, {cx - r * 0.28f, cy - r * 0.24f}}, light);
}

// badges="coin,x,y;crystal,x,y;heart,x,y": currency and health marks on a panel.
void drawBadges(Canvas& canvas, const std::string& text) {
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ';')) {
    std::stringstream fields(item);
    std::string kind, x, y;
    // Items with fewer than three fields are skipped; an unknown kind is read but draws nothing.
    if (!std::getline(fields, kind, ',') || !std::getline(fields, x, ',') || !std::getline(fields, y, ',')) continue;
    const float cx = std::strtof(x.c_str(), nullptr);
    const float cy = std::strtof(y.c_str(), nullptr);
    if (kind == "coin") drawCoinAt(canvas, cx, cy, 20);
    if (kind == "crystal") drawCrystalAt(canvas, cx, cy, 22);
    if (kind == "heart") {
      canvas.circle(cx - 9, cy - 5, 11, Colour{220, 30, 50, 255});
      canvas.circle(cx + 9, cy - 5, 11, Colour{220, 30, 50, 255});
      canvas.polygon({{cx - 19, cy - 1}, {cx + 19, cy - 1}, {cx, cy + 20}}, Colour{220, 30, 50, 255});
    }
  }
}

}  // namespace

void paintPanel(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  const Colour fill = context.colour("colour", Colour{250, 236, 200, 255});
  const Colour border = context.colour("border", fill.scaled(0.55f));
  const float radius = context.number("radius", std::min(w, h) * 0.08f);
  const float edge = context.number("edge", std::max(3.0f, std::min(w, h) * 0.025f));
  // The fill covers this shape except for edge pixels all round. Reducing the radius by the same
  // amount keeps the corners concentric: 400 x 300 gives radius 24, edge 7.5 and inner radius
  // 16.5.
  canvas.roundRect(0, 0, w, h, radius, border);
  canvas.roundRect(edge, edge, w - edge, h - edge, std::max(0.0f, radius - edge), fill);
  // The lighter band's lower edge (share of the height) goes where the layout
  // leaves a gap between rows.
  canvas.roundRect(edge * 2, edge * 2, w - edge * 2, h * context.number("band", 0.35f),
                   std::max(0.0f, radius - edge * 2), fill.scaled(1.12f).withAlpha(110));
  const std::string title = context.param("title");
  if (!title.empty()) {
    // Centred at the top unless titlex / titley (pixels) leave room for what
    // the game draws beside it.
    const float size = context.number("titlesize", std::min(h * 0.12f, 48.0f));
    const float x = context.number("titlex", w / 2);
    // The text is centred on x, so the nearer side limits it and counts twice. With w = 400,
    // titlex = 150 and edge = 7.5, that is 300 - 30 = 270 px.
    const float maxWidth = 2 * std::min(x, w - x) - 4 * edge;
    canvas.text(context.font, title, x, context.number("titley", edge * 2 + size * 0.8f), size,
                context.colour("titlecolour", kWhite), std::max(1.0f, size / 16), kInk, maxWidth);
  }
  drawBadges(canvas, context.param("badges"));
  // Holes come last because clearing removes whatever was painted there, title and badges
  // included. Position and size are turned into left, top, right and bottom, and the frame
  // rectangle lies 2 px outside the hole.
  for (const std::vector<int>& hole : parseHoles(context.param("holes"))) {
    canvas.clear(hole[0], hole[1], hole[0] + hole[2], hole[1] + hole[3]);
    canvas.roundRectOutline(static_cast<float>(hole[0]) - 2, static_cast<float>(hole[1]) - 2,
                            static_cast<float>(hole[0] + hole[2]) + 2, static_cast<float>(hole[1] + hole[3]) + 2, 4, 3,
                            border.scaled(0.7f));
  }
}

void paintButton(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  const ButtonState state = context.state();
  const Colour base = stateColour(context.colour("colour", Colour{70, 170, 60, 255}), state);
  const std::string shape = context.param("shape", "pill");
  // A pressed button slides down over its own shadow: at h = 50 press is 2, so a pill's rim moves
  // from rows 1..47 to 3..49, exactly where the shadow lies.
  const float press = state == ButtonState::Down ? std::max(1.0f, h * 0.04f) : 0.0f;
  const float radius = shape == "rect" ? std::min(w, h) * 0.15f : std::min(w, h) / 2;
  const Colour rim = state == ButtonState::Disabled ? Colour{200, 200, 200, 255} : kWhite;
  if (shape == "round") {
    const float r = std::min(w, h) / 2 - 1;
    canvas.circle(w / 2, h / 2 + 1, r, Colour{0, 0, 0, 90});
    canvas.circle(w / 2, h / 2 + press / 2, r - 1, rim);
    canvas.circle(w / 2, h / 2 + press / 2, r * 0.86f, base);
    canvas.ellipse(w / 2, h / 2 - r * 0.35f + press / 2, r * 0.6f, r * 0.3f, base.scaled(1.25f).withAlpha(120));
  } else {
    canvas.roundRect(1, 3, w - 1, h - 1, radius, Colour{0, 0, 0, 90});
    canvas.roundRect(1, 1 + press, w - 1, h - 3 + press, radius, rim);
    const float inset = std::max(3.0f, std::min(w, h) * 0.07f);
    canvas.roundRect(inset, inset + press, w - inset, h - 3 - inset + press, std::max(0.0f, radius - inset), base);
    canvas.roundRect(inset * 1.6f, inset * 1.4f + press, w - inset * 1.6f, h * 0.45f + press,
                     std::max(0.0f, radius - inset * 1.6f), base.scaled(1.25f).withAlpha(110));
  }
  const Colour ink = state == ButtonState::Disabled ? Colour{235, 235, 235, 255} : kWhite;
  const float cy = h / 2 - 1 + press;
  const std::string icon = context.param("icon");
  if (!icon.empty()) drawIcon(canvas, icon, w / 2, cy, std::min(w, h) * 0.32f, ink);
  const std::string text = context.param("text");
  if (!text.empty()) {
    const float size = context.number("textsize", std::min(h * 0.5f, 40.0f));
    // The lettering is outlined in a dark shade of the button's own colour. The width limit keeps
    // it off the rounded ends: a 200 x 60 pill has radius 30, so 18 px stay free on each side and
    // 164 remain.
    canvas.text(context.font, text, w / 2, cy, size, ink, std::max(1.0f, size / 14), base.scaled(0.45f),
                w - 2 * std::max(8.0f, radius * 0.6f));
  }
}

void paintBar(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  const Colour fill = context.colour("colour", Colour{80, 200, 60, 255});
  const float radius = context.number("radius", 0);
  canvas.roundRect(0, 0, w, h, radius, fill);
  // A lighter and a darker strip over the fill give the bar some volume; at h = 50 they cover rows
  // 6 to 21 and 41 to 50.
  canvas.roundRect(0, h * 0.12f, w, h * 0.42f, radius * 0.5f, fill.scaled(1.3f).withAlpha(120));
  canvas.rect(0, h * 0.82f, w, h, fill.scaled(0.75f));
}

void paintLabel(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  // Sizes follow the height: at h = 60 the text is 42 px and its outline 3.5. The width limit of w
  // - 4 leaves 2 px on each side.
  const float size = context.number("textsize", h * 0.7f);
  canvas.text(context.font, context.param("text", "?"), w / 2, h / 2, size, context.colour("colour", kWhite),
              context.number("outline", std::max(1.0f, size / 12)), context.colour("outlinecolour", kInk), w - 4);
}

void paintCoin(Canvas& canvas, const PaintContext&) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  drawCoinAt(canvas, w / 2, h / 2, std::min(w, h) / 2 - 1);
}

void paintCrystal(Canvas& canvas, const PaintContext&) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  // No margin is subtracted, as the shape reaches only 0.92 * r up and down and 0.84 * r sideways.
  drawCrystalAt(canvas, w / 2, h / 2, std::min(w, h) / 2);
}

void paintArrow(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  const Colour fill = context.colour("colour", Colour{255, 220, 0, 255});
  const std::vector<Point> outline = {{w * 0.5f, 1},           {w - 1, h * 0.45f},      {w * 0.68f, h * 0.45f},
                                      {w * 0.68f, h - 1},      {w * 0.32f, h - 1},      {w * 0.32f, h * 0.45f},
                                      {1, h * 0.45f}};
  // The dark shape is painted whole and the fill over it, so what stays visible is the border.
  // Both list their corners clockwise from the tip; at w = 100 the shaft is dark from 32 to 68 and
  // filled from 38 to 62, a 6 px border.
  canvas.polygon(outline, kInk);
  const std::vector<Point> inner = {{w * 0.5f, 6},           {w - 8, h * 0.42f},      {w * 0.62f, h * 0.42f},
                                    {w * 0.62f, h - 5},      {w * 0.38f, h - 5},      {w * 0.38f, h * 0.42f},
                                    {8, h * 0.42f}};
  canvas.polygon(inner, fill);
}

void paintSpinner(Canvas& canvas, const PaintContext&) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  const float r = std::min(w, h) * 0.38f;
  for (int i = 0; i < 12; ++i) {
    const float a = i * kTau / 12;
    // Computed as int and only then narrowed. Opacity climbs from 60 at i = 0, through 77 at i =
    // 1, to exactly 255 at i = 11, so the ring has a bright head and a faint tail.
    const uint8_t alpha = static_cast<uint8_t>(60 + 195 * i / 11);
    canvas.circle(w / 2 + r * std::cos(a), h / 2 + r * std::sin(a), std::min(w, h) * 0.07f, Colour{255, 255, 255, alpha});
  }
}

void paintRating(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  const int count = std::clamp(context.integer("count", 1), 1, 3);
  const Colour fill = context.colour("colour", Colour{120, 220, 40, 255});
  // A third of the width even for one or two splats, so the count does not change their size.
  const float step = w / 3;
  const float band = h * context.number("band", 1.0f);  // splats sit in the lowest band of the height
  // With h = 100 and band=0.4 the band is 40 px high and the splats are centred at 80.
  const float cy = h - band / 2;
  const float r = std::min(step, band) * 0.38f;
  for (int i = 0; i < count; ++i) {
    // Centres the row: for w = 300 one splat sits at 150, two at 100 and 200, three at 50, 150 and
    // 250.
    const float cx = w / 2 + (i - (count - 1) / 2.0f) * step;
    canvas.circle(cx, cy, r, fill.scaled(0.6f));
    canvas.circle(cx, cy, r * 0.85f, fill);
    for (int k = 0; k < 6; ++k) {
      const float a = k * kTau / 6 + i;
      canvas.circle(cx + r * 1.1f * std::cos(a), cy + r * 1.1f * std::sin(a), r * 0.22f, fill);
    }
  }
}

void paintAdButton(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  std::string code = context.name;
  const std::string prefix = "ui_btn_ad_";
  // The prefix goes first, then everything from the last underscore: "ui_btn_ad_abc_up.png"
  // becomes "abc_up.png" and then "abc". Cutting at the last one lets a code contain underscores
  // itself.
  if (code.rfind(prefix, 0) == 0) code = code.substr(prefix.size());
  code = code.substr(0, code.rfind('_'));
  // The code alone picks the colour, so the states of one tile start from the same base before
  // stateColour() adjusts it. Unsigned overflow simply wraps. Each channel lands in 60 to 219:
  // code "a" hashes to 177670 and gives 130, 161, 165.
  unsigned hash = 5381;
  for (char ch : code) hash = hash * 33 + static_cast<unsigned char>(ch);
  const Colour base = stateColour(Colour{static_cast<uint8_t>(60 + hash % 160), static_cast<uint8_t>(60 + (hash / 7) % 160),
                                         static_cast<uint8_t>(60 + (hash / 49) % 160), 255},
                                  context.state());
  const float press = context.state() == ButtonState::Down ? 3.0f : 0.0f;
  canvas.roundRect(0, 0, w, h, w * 0.14f, kWhite);
  canvas.roundRect(5, 5 + press, w - 5, h - 5, w * 0.12f, base);
  canvas.circle(w / 2, h * 0.42f + press, std::min(w, h) * 0.24f, base.scaled(1.4f));
  std::string upper = code;
  // toupper() is undefined for negative values other than EOF, which a plain char can hold, hence
  // the inner cast.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  canvas.text(context.font, "GAME\n" + upper, w / 2, h * 0.72f + press, h * 0.16f, kWhite, 2, base.scaled(0.4f), w - 12);
}

}  // namespace assetgen
