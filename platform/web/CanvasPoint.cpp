#include "platform/web/CanvasPoint.h"

#include <algorithm>

#include "engine/HostLifecycle.h"

namespace web {

namespace {

float scaled(double css, double cssSize, int pixels) {
  if (cssSize <= 0) return 0;
  const double px = css * pixels / cssSize;
  return static_cast<float>(std::clamp(px, 0.0, static_cast<double>(pixels)));
}

}  // namespace

engine::Vec2 CanvasToSurface(double cssX, double cssY, double cssWidth, double cssHeight,
                             int surfaceWidth, int surfaceHeight) {
  if (cssWidth <= 0 || cssHeight <= 0) return engine::Vec2(0, 0);
  const float x = scaled(cssX, cssWidth, surfaceWidth);
  const float yDown = scaled(cssY, cssHeight, surfaceHeight);
  return engine::Vec2(x, engine::HostLifecycle::flipY(yDown, static_cast<float>(surfaceHeight)));
}

}  // namespace web
