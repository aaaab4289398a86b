#pragma once
#include <string>

namespace assetgen {

class Canvas;
struct PaintContext;

// An item (names as for paint=item) drawn in local units (-50..50) scaled by s
// around (cx, cy).
void drawItemAt(Canvas& canvas, const std::string& item, float cx, float cy, float s);

// paint=item item=NAME [plate=0]: an item (gum, health_1, health_2, pencil,
// camera, mallet, knife, spray, shoe, fan, firecracker) on a round plate,
// used for icons and their big pictures; plate=0 leaves the plate out.
void paintItem(Canvas& canvas, const PaintContext& context);
// paint=pencil: the long pencil line; as an atlas it is drawn growing from the
// middle over the frames.
void paintPencil(Canvas& canvas, const PaintContext& context);
// paint=fan anim=intro|loop: the desk fan rising into place, or spinning.
void paintFan(Canvas& canvas, const PaintContext& context);
// paint=smoke: a grey cloud left by the firecracker.
void paintSmoke(Canvas& canvas, const PaintContext& context);

}  // namespace assetgen
