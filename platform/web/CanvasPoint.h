#pragma once
// Where a pointer on the page's canvas falls in the engine's surface. The page
// reports positions in CSS pixels from the canvas's top-left corner; the canvas
// shows the surface stretched to its CSS size (which changes with the window and
// the device pixel ratio while the surface keeps the size the module started
// with). The result counts the surface's pixels from its top-left corner, as a
// window does; the host core flips them to the engine's bottom-left origin.
#include "engine/Types.h"

namespace web {

// (cssX, cssY) inside a canvas of cssWidth x cssHeight showing a surface of
// surfaceWidth x surfaceHeight pixels. Points outside are clamped to the surface's
// edge, so a finger dragged off the canvas stays on it. A canvas of no size maps
// everything to the bottom-left corner, the engine's origin.
engine::Vec2 CanvasToSurface(double cssX, double cssY, double cssWidth, double cssHeight,
                             int surfaceWidth, int surfaceHeight);

}  // namespace web
