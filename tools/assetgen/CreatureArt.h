#pragma once

namespace assetgen {

class Canvas;
struct PaintContext;

// paint=creature kind=N anim=NAME [flashframes=a,b]: one frame of a creature
// animation (walk_forward, walk_left, walk_right, hover, idle, attack,
// stunned, crushed, explode, transport). Each kind has its own colour and
// silhouette; frames animate legs, bobbing, squash and effects.
void paintCreatureFrame(Canvas& canvas, const PaintContext& context);

// paint=portrait kind=N: a creature standing in a soft spotlight, for the
// popups that introduce it.
void paintCreaturePortrait(Canvas& canvas, const PaintContext& context);

// A standing creature of a kind centred on (cx, cy), size pixels tall, for
// pictures that show creatures among other things.
void drawCreatureAt(Canvas& canvas, int kind, float cx, float cy, float size);

}  // namespace assetgen
