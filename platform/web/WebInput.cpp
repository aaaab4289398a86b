/*
 * Turns browser mouse, touch and key events into windowTouch() and backKey() calls on the host
 * core. install() registers static callbacks that get this object back through their last
 * argument, so it has to stay at one address while the page can send events. mouseDown_ and the
 * finger slots remember which presses the core has been told about, and moves and releases without
 * such a press are dropped.
 */
#include "platform/web/WebInput.h"

#include <emscripten.h>

#include <cstring>

#include "platform/web/CanvasPoint.h"

namespace web {

namespace {

// The canvas's box in CSS pixels of the viewport, as the browser lays it out now.
EM_JS(void, pogwumpCanvasBox, (const char* selector, double* box), {
  var canvas = document.querySelector(UTF8ToString(selector));
  var r = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0, width : 0, height : 0};
  HEAPF64[(box >> 3) + 0] = r.left;
  HEAPF64[(box >> 3) + 1] = r.top;
  HEAPF64[(box >> 3) + 2] = r.width;
  HEAPF64[(box >> 3) + 3] = r.height;
});

using Phase = engine::HostCore::TouchPhase;

}  // namespace

void WebInput::install(const char* canvas, int surfaceWidth, int surfaceHeight, engine::HostCore& core) {
  // The pointer is kept and read again at every mouse event and changed finger, so the selector
  // text has to outlive the listeners.
  canvas_ = canvas;
  core_ = &core;
  surfaceWidth_ = surfaceWidth;
  surfaceHeight_ = surfaceHeight;
  // The press on the canvas; moves and the release anywhere on the page, so a
  // drag that leaves the canvas still ends.
  emscripten_set_mousedown_callback(canvas, this, true, onMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
  // A browser sends a finger's later events to the element it first touched, so the canvas is
  // enough even when the finger slides off it.
  emscripten_set_touchstart_callback(canvas, this, true, onTouch);
  emscripten_set_touchmove_callback(canvas, this, true, onTouch);
  emscripten_set_touchend_callback(canvas, this, true, onTouch);
  emscripten_set_touchcancel_callback(canvas, this, true, onTouch);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
}

engine::Vec2 WebInput::toSurface(double clientX, double clientY) const {
  double box[4];
  // The box is asked for each time because scrolling or resizing moves it. With the canvas at left
  // 100, top 50, a click at (130, 70) is (30, 20) inside it.
  pogwumpCanvasBox(canvas_, box);
  return CanvasToSurface(clientX - box[0], clientY - box[1], box[2], box[3], surfaceWidth_, surfaceHeight_);
}

void WebInput::touch(Phase phase, int id, engine::Vec2 where) const { core_->windowTouch(phase, id, where.x, where.y); }

EM_BOOL WebInput::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto* input = static_cast<WebInput*>(self);
  const engine::Vec2 where = input->toSurface(event->clientX, event->clientY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      // Button 0 is the left one. A second press before the release is ignored, so the core gets
      // one Began per Ended.
      if (event->button != 0 || input->mouseDown_) return false;
      input->mouseDown_ = true;
      input->touch(Phase::Began, kMouseTouchId, where);
      return true;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      if (input->mouseDown_) input->touch(Phase::Moved, kMouseTouchId, where);
      return false;  // the page's own pointer handling goes on
    case EMSCRIPTEN_EVENT_MOUSEUP:
      // A release counts only after a press taken on the canvas; one that follows releaseAll() is
      // left to the page.
      if (event->button != 0 || !input->mouseDown_) return false;
      input->mouseDown_ = false;
      input->touch(Phase::Ended, kMouseTouchId, where);
      return true;
    default: return false;
  }
}

int WebInput::fingerSlot(long identifier, bool create) {
  // Browser identifiers can be any number, so each finger borrows a small slot. Identifiers 7 and
  // 9 get slots 0 and 1; once 7 lifts, the next finger gets slot 0 again. Known fingers are looked
  // up first, so none holds two slots.
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingerDown_[i] && fingers_[i] == identifier) return i;
  if (!create) return -1;
  for (int i = 0; i < kMaxFingers; ++i) {
    if (!fingerDown_[i]) {
      fingerDown_[i] = true;
      fingers_[i] = identifier;
      return i;
    }
  }
  return -1;  // more fingers than the game follows
}

EM_BOOL WebInput::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto* input = static_cast<WebInput*>(self);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& point = event->touches[i];
    // The list also holds fingers that are down but did not cause this event.
    if (!point.isChanged) continue;
    // Only a start may take a slot; a move or end of an unknown finger gives -1 and is skipped.
    const int slot = input->fingerSlot(point.identifier, type == EMSCRIPTEN_EVENT_TOUCHSTART);
    if (slot < 0) continue;
    const int id = slot + 1;
    const engine::Vec2 where = input->toSurface(point.clientX, point.clientY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART: input->touch(Phase::Began, id, where); break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE: input->touch(Phase::Moved, id, where); break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        input->fingerDown_[slot] = false;
        input->touch(Phase::Ended, id, where);
        break;
      // Of the four registered types only touchcancel is left here.
      default:
        input->fingerDown_[slot] = false;
        input->touch(Phase::Cancelled, id, where);
        break;
    }
  }
  return true;  // no mouse events made up from the touch, no scrolling or zoom
}

EM_BOOL WebInput::onKey(int, const EmscriptenKeyboardEvent* event, void* self) {
  if (std::strcmp(event->key, "Escape") != 0) return false;
  // A held Escape repeats; the repeats are consumed too, but the core hears of the first press
  // only.
  if (!event->repeat) static_cast<WebInput*>(self)->core_->backKey();
  return true;
}

void WebInput::releaseAll() {
  mouseDown_ = false;
  for (bool& down : fingerDown_) down = false;
}

}  // namespace web
