/*
 * Paints three kinds of full picture: a room, a title screen and a framed page. Each painter works
 * from back to front, so a later shape covers what already lies under it and the order of the
 * calls matters. Positions are mostly fractions of the canvas width and height, which lets one
 * recipe fit several picture sizes, while line widths and corner radii are mostly plain pixels.
 * Chapter, colours and texts come from the manifest entry through the context, and the stars are
 * placed from its per-name seed, so a picture comes out the same on each run.
 */
#include "SceneArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Canvas.h"
#include "CreatureArt.h"
#include "ItemArt.h"
#include "PaintContext.h"

namespace assetgen {

namespace {

struct RoomStyle {
  Colour wall, floor, trim, furniture;
};

const RoomStyle& roomStyle(int chapter) {
  static const RoomStyle styles[] = {
      {{232, 214, 170, 255}, {190, 120, 70, 255}, {150, 90, 50, 255}, {240, 240, 235, 255}},   // kitchen
      {{170, 200, 220, 255}, {150, 110, 80, 255}, {90, 70, 60, 255}, {200, 60, 60, 255}},      // living room
      {{210, 180, 220, 255}, {120, 140, 90, 255}, {100, 80, 120, 255}, {90, 120, 200, 255}},   // bedroom
      {{180, 225, 215, 255}, {225, 225, 230, 255}, {80, 150, 150, 255}, {250, 250, 255, 255}}, // bathroom
      {{160, 140, 120, 255}, {110, 90, 70, 255}, {70, 55, 45, 255}, {170, 150, 90, 255}},      // attic
  };
  // Chapters count from 1 and the table from 0, so chapter 3 reads row 2. The clamp keeps the
  // index inside the table: chapter 0 gives the first row and chapter 9 the last.
  return styles[std::clamp(chapter, 1, 5) - 1];
}

}  // namespace

void paintRoom(Canvas& canvas, const PaintContext& context) {
  const int chapter = context.integer("chapter", 1);
  const RoomStyle& s = roomStyle(chapter);
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  const float horizon = h * 0.42f;
  canvas.verticalGradient(s.wall.scaled(0.85f), s.wall);
  // wallpaper stripes and a window with the night sky the ship comes from
  for (float x = 0; x < w; x += w / 10) canvas.rect(x, 0, x + w / 40, horizon, s.wall.scaled(0.93f));
  canvas.roundRect(w * 0.25f, h * 0.04f, w * 0.75f, h * 0.26f, 6, s.trim);
  canvas.roundRect(w * 0.27f, h * 0.05f, w * 0.73f, h * 0.25f, 4, Colour{30, 40, 90, 255});
  for (int i = 0; i < 14; ++i) {
    // The unsigned product wraps, which is well defined, and spreads neighbouring values of i far
    // apart. The last three digits of n then place the star across and the next three place it
    // down: n = 1234567 gives 0.567 of the way across the window and 0.234 of the way down.
    const unsigned n = context.seed() + static_cast<unsigned>(i) * 2654435761u;
    canvas.circle(w * 0.28f + (n % 1000) / 1000.0f * w * 0.44f, h * 0.06f + ((n / 1000) % 1000) / 1000.0f * h * 0.18f,
                  1.5f, Colour{255, 255, 220, 255});
  }
  // The window bars come after the stars, so that a star behind a bar is covered.
  canvas.rect(w * 0.495f, h * 0.05f, w * 0.505f, h * 0.25f, s.trim);
  canvas.rect(w * 0.27f, h * 0.145f, w * 0.73f, h * 0.155f, s.trim);
  // skirting board and floor boards or tiles
  canvas.rect(0, horizon - 12, w, horizon, s.trim);
  for (int y = 0; y < canvas.height(); ++y) {
    if (y < static_cast<int>(horizon)) continue;
    // t grows from about 0 at the horizon to almost 1 at the bottom row, so the floor brightens
    // from 0.85 to nearly 1.10 of its colour towards the viewer.
    const float t = (y - horizon) / (h - horizon);
    const Colour row = s.floor.scaled(0.85f + 0.25f * t);
    for (int x = 0; x < canvas.width(); ++x) canvas.image().set(x, y, row);
  }
  const bool tiles = chapter == 1 || chapter == 4;
  // Tiles need joints 60 pixels apart in both directions to come out square; boards get only these
  // horizontal joints, 36 pixels apart.
  for (float y = horizon; y < h; y += tiles ? 60.0f : 36.0f) canvas.rect(0, y, w, y + 2, s.floor.scaled(0.7f));
  if (tiles) {
    for (float x = 0; x < w; x += 60.0f) canvas.rect(x, horizon, x + 2, h, s.floor.scaled(0.7f));
  }
  // a piece of furniture on each side, different per chapter
  canvas.roundRect(w * 0.02f, horizon - h * 0.16f, w * 0.2f, horizon + h * 0.04f, 6, s.furniture);
  canvas.roundRect(w * 0.8f, horizon - h * 0.2f, w * 0.98f, horizon + h * 0.03f, 6, s.furniture.scaled(0.9f));
  canvas.rect(w * 0.04f, horizon - h * 0.1f, w * 0.18f, horizon - h * 0.095f, s.trim);
  canvas.circle(w * 0.89f, horizon - h * 0.12f, w * 0.03f, s.trim);
  // Partly transparent, so the floor joints painted before it still show through.
  canvas.ellipse(w * 0.5f, h * 0.8f, w * 0.3f, h * 0.06f, s.furniture.scaled(0.8f).withAlpha(120));
}

void paintScreen(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  const Colour top = context.colour("colour", Colour{40, 30, 90, 255});
  const Colour bottom = context.colour("colour2", Colour{20, 110, 80, 255});
  canvas.verticalGradient(top, bottom);
  for (int i = 0; i < 40; ++i) {
    const unsigned n = context.seed() + static_cast<unsigned>(i) * 2654435761u;
    canvas.circle((n % 1000) / 1000.0f * w, ((n / 1000) % 1000) / 1000.0f * h * 0.4f, 2, Colour{255, 255, 230, 200});
  }
  // The centre lies below the bottom edge, so only the top of the ellipse is seen, a hill that
  // rises to 0.75 of the height.
  canvas.ellipse(w / 2, h * 1.05f, w * 0.9f, h * 0.3f, bottom.scaled(0.6f));
  canvas.text(context.font, context.param("title", "POGWUMP"), w / 2, h * 0.18f, h * 0.1f, Colour{255, 220, 0, 255},
              h * 0.008f, Colour{60, 20, 10, 255}, w * 0.9f);
  const std::string subtitle = context.param("subtitle");
  if (!subtitle.empty()) canvas.text(context.font, subtitle, w / 2, h * 0.27f, h * 0.035f, Colour{255, 255, 255, 255}, 2);
  const int kinds[] = {0, 3, 4, 6, 1};
  // Each row holds x, y and size for the kind at the same index, so both arrays must keep the same
  // length as the loop bound. The size is a fraction of the height: the third creature, kind 4, is
  // 0.2 h.
  const float spots[][3] = {{0.72f, 0.55f, 0.16f}, {0.86f, 0.68f, 0.12f}, {0.68f, 0.8f, 0.2f}, {0.9f, 0.86f, 0.13f},
                            {0.8f, 0.4f, 0.14f}};
  for (int i = 0; i < 5; ++i) drawCreatureAt(canvas, kinds[i], w * spots[i][0], h * spots[i][1], h * spots[i][2]);
}

void paintPage(Canvas& canvas, const PaintContext& context) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  const Colour paper = context.colour("colour", Colour{252, 244, 220, 255});
  // The darker shape fills the canvas and the paper is inset by 8 pixels, which leaves an 8 pixel
  // frame.
  canvas.roundRect(0, 0, w, h, 24, paper.scaled(0.55f));
  canvas.roundRect(8, 8, w - 8, h - 8, 18, paper);
  const Colour ink{70, 50, 30, 255};
  canvas.text(context.font, context.param("title"), w / 2, h * 0.12f, std::min(48.0f, h * 0.08f), Colour{85, 250, 64, 255},
              3, Colour{30, 60, 20, 255}, w * 0.85f);
  // Kind 0 is a real creature, so a missing key has to be told apart by -1.
  const int kind = context.integer("kind", -1);
  if (kind >= 0) drawCreatureAt(canvas, kind, w / 2, h * 0.42f, h * 0.35f);
  // items=a,b,...: those items in a row where a creature would stand.
  const std::string items = context.param("items");
  std::vector<std::string> names;
  for (size_t start = 0; start < items.size();) {
    // Without a further comma, find() returns npos and min() turns that into the end of the text,
    // so the last name is kept and the loop ends. "a,b" gives "a" and then "b"; an empty text
    // gives no names.
    const size_t comma = std::min(items.find(',', start), items.size());
    names.push_back(items.substr(start, comma - start));
    start = comma + 1;
  }
  // Dividing by one more than the number of names leaves equal gaps at the edges too: three items
  // stand at 1/4, 1/2 and 3/4 of the width.
  for (size_t i = 0; i < names.size(); ++i)
    drawItemAt(canvas, names[i], w * (i + 1.0f) / (names.size() + 1.0f), h * 0.42f, h * 0.003f);
  const std::string text = context.param("text");
  if (!text.empty()) canvas.text(context.font, text, w / 2, h * 0.72f, std::min(28.0f, h * 0.05f), ink, 0, ink, w * 0.85f);
}

}  // namespace assetgen
