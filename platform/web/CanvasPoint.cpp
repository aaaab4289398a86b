/*
 * Converts a canvas position to surface pixels, one axis at a time.
 */
#include "platform/web/CanvasPoint.h"

#include <algorithm>

namespace web {

namespace {

float scaled(double css, double cssSize, int pixels) {
  if (cssSize <= 0) return 0;
  // With cssSize 300 and 640 pixels, css 150 gives 320, while 310 gives about 661 and is clamped
  // to 640.
  const double px = css * pixels / cssSize;
  return static_cast<float>(std::clamp(px, 0.0, static_cast<double>(pixels)));
}

}  // namespace

engine::Vec2 CanvasToSurface(double cssX, double cssY, double cssWidth, double cssHeight,
                             int surfaceWidth, int surfaceHeight) {
  // Tested for both axes together, because scaled alone would return 0 for y, the top edge.
  if (cssWidth <= 0 || cssHeight <= 0) return engine::Vec2(0, static_cast<float>(surfaceHeight));
  return engine::Vec2(scaled(cssX, cssWidth, surfaceWidth), scaled(cssY, cssHeight, surfaceHeight));
}

}  // namespace web
