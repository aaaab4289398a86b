#pragma once

namespace assetgen {

class Canvas;
struct PaintContext;

// paint=ship part=base|base_alt|lights: the mothership hull (two lighting
// variants that alternate when it blinks) and its transparent lights overlay.
void paintShip(Canvas& canvas, const PaintContext& context);
// paint=ship_part: frames of the ship atlas, chosen by name: door plates
// ("..._door<N>_closed" / "_damaged1..3", more cracks each step), the spark,
// and the damaged gun.
void paintShipPart(Canvas& canvas, const PaintContext& context);
// paint=gun anim=open|shoot: the ship's gun opening its hatch, or firing.
void paintGun(Canvas& canvas, const PaintContext& context);

}  // namespace assetgen
