#pragma once
// Drives the engine without a window: frames step with a chosen dt (no wall clock),
// and touches (engine coordinates), the back key and background / foreground are
// delivered synchronously between steps. Everything goes through the host core,
// so the tests meet the lifecycle rules every platform host follows.

#include "engine/HostCore.h"
#include "engine/Types.h"

namespace engine {

class RenderBackend;

class HeadlessHost {
 public:
  // Installs `backend` (may be null: nothing is drawn) on the director.
  explicit HeadlessHost(RenderBackend* backend = nullptr);

  // One frame; does nothing while the director's animation is stopped.
  void step(float dt = 1.0f / 60);
  // Steps whole frames of dt, then one shorter frame for any rest.
  void advance(float seconds, float dt = 1.0f / 60);
  double elapsed() const { return elapsed_; }  // sum of the dt of frames that ran

  void touchDown(int id, Vec2 where);
  void touchMove(int id, Vec2 where);
  void touchUp(int id, Vec2 where);
  void touchCancel(int id);
  void tap(Vec2 where, int id = 0);  // down and up at one point

  // False when no receiver took the key.
  bool backKey();
  // The host core's pause and resume: once per change, the touches in flight
  // cancelled on the way to the background, the first frame back with dt 0.
  void toBackground();
  void toForeground();
  bool inBackground() const { return core_.inBackground(); }

  // The module's start, a lost surface and shutdown go straight to the core.
  HostCore& core() { return core_; }

 private:
  HostCore core_;
  double elapsed_ = 0;
};

}  // namespace engine
