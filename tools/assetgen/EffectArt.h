#pragma once

namespace assetgen {

class Canvas;
struct PaintContext;

// paint=decal decal=ground|blood|screen|slash|trail|mallet|shoe|spray: the
// marks left on the field. Ground and screen splats are near white, since the
// game tints them.
void paintDecal(Canvas& canvas, const PaintContext& context);
// paint=laser: the shooters' laser bolt, pointing down.
void paintLaser(Canvas& canvas, const PaintContext& context);
// paint=portal [colour=]: a swirling portal; frames turn the swirl.
void paintPortal(Canvas& canvas, const PaintContext& context);
// paint=fire: looping flames.
void paintFire(Canvas& canvas, const PaintContext& context);
// paint=explosion: a one-shot blast that grows and fades over the frames.
void paintExplosion(Canvas& canvas, const PaintContext& context);
// paint=sparkle [colour=]: a burst of sparkles (crystal won, door sparks).
void paintSparkle(Canvas& canvas, const PaintContext& context);

}  // namespace assetgen
