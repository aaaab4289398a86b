/*
 * Relays a host's surface, frame, touch, key and lifecycle events to the Director and the module's
 * entry points. A timed frame passes through nextDt and then step, and both can turn its dt into
 * 0. The started, shut-down, background and resumed flags decide which events get through.
 */
#include "engine/HostCore.h"

#include "engine/Application.h"
#include "engine/BackKeyDispatcher.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TouchDispatcher.h"

namespace engine {

void HostCore::surfaceReady(int widthPx, int heightPx) {
  if (shutDown_) return;
  if (module_.nativeInit) module_.nativeInit(widthPx, heightPx);
  started_ = true;
  clock_.reset();  // rebuilding textures is not frame time
}

void HostCore::shutdown() {
  if (!started_ || shutDown_) return;
  // Set before the module's callback runs, so a nested shutdown returns at the check above.
  shutDown_ = true;
  if (module_.shutdown) module_.shutdown();
}

float HostCore::nextDt(double nowSeconds) {
  if (!Director::get().isAnimating()) {
    // Resetting on each stopped frame makes the first tick after a restart return 0.
    clock_.reset();
    return 0;
  }
  return clock_.tick(nowSeconds);
}

bool HostCore::step(float dt) {
  if (shutDown_) return false;
  Director& director = Director::get();
  if (director.isEnded()) return false;
  // The flag is held until the director animates, because a stopped director's step would use up
  // the zero dt without running anything.
  if (resumed_ && director.isAnimating()) {
    resumed_ = false;
    dt = 0;
  }
  lastDt_ = dt;
  director.step(dt);
  // The step itself may end the director; later calls return at the earlier isEnded check, so the
  // failure is logged once.
  if (!director.isEnded()) return true;
  // Said once, where the person running the game looks (stderr, the system log).
  if (!director.failure().empty()) Log::write("Error - %s", director.failure().c_str());
  return false;
}

void HostCore::touch(TouchPhase phase, int id, Vec2 where) {
  if (shutDown_) return;
  TouchDispatcher& touches = Director::get().getTouchDispatcher();
  switch (phase) {
    case TouchPhase::Began: touches.touchBegan(id, where); break;
    case TouchPhase::Moved: touches.touchMoved(id, where); break;
    case TouchPhase::Ended: touches.touchEnded(id, where); break;
    case TouchPhase::Cancelled: touches.touchCancelled(id); break;
  }
}

void HostCore::windowTouch(TouchPhase phase, int id, float xPx, float yPx) {
  // With a surface 1024 high, a touch at yPx 24 becomes y 1000.
  touch(phase, id, Vec2(xPx, Director::get().getWinSizeInPixels().height - yPx));
}

bool HostCore::backKey() { return !shutDown_ && Director::get().getBackKeyDispatcher().backKeyPressed(); }

bool HostCore::hasSurface() const { return !shutDown_ && Director::get().hasView(); }

void HostCore::pause() {
  if (!hasSurface() || background_) return;
  background_ = true;
  Director::get().getTouchDispatcher().cancelAll();
  if (Application* app = Application::getInstance()) app->onBackground();
}

void HostCore::resume() {
  if (!hasSurface() || !background_) return;
  background_ = false;
  resumed_ = true;
  clock_.reset();  // time spent away is not a frame's dt
  if (Application* app = Application::getInstance()) app->onForeground();
}

}  // namespace engine
