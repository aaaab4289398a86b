#pragma once
// The page's pointer and keys as the host core's touches and back key: the left
// mouse button is touch 0, each finger on a touch screen a touch of its own, and
// Escape the back key. Positions are mapped from the canvas's CSS pixels to the
// surface's pixels (CanvasPoint); the core flips them to the engine's origin. A touch the page takes is not turned into mouse events
// by the browser as well, so one finger is never two touches.
#include <emscripten/html5.h>

#include "engine/HostCore.h"
#include "engine/Types.h"

namespace web {

class WebInput {
 public:
  static constexpr int kMouseTouchId = 0;
  static constexpr int kMaxFingers = 10;  // engine ids 1..10

  // Listens on the canvas (selector) and the window from now on.
  void install(const char* canvas, int surfaceWidth, int surfaceHeight, engine::HostCore& core);
  // Forgets the buttons and fingers still down: the core has cancelled their
  // touches (the page went to the background).
  void releaseAll();

 private:
  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self);

  // Surface pixel (from the top-left) of a position in CSS pixels of the page's viewport.
  engine::Vec2 toSurface(double clientX, double clientY) const;
  void touch(engine::HostCore::TouchPhase phase, int id, engine::Vec2 where) const;
  int fingerSlot(long identifier, bool create);

  const char* canvas_ = nullptr;
  engine::HostCore* core_ = nullptr;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  bool mouseDown_ = false;
  long fingers_[kMaxFingers] = {};
  bool fingerDown_[kMaxFingers] = {};
};

}  // namespace web
