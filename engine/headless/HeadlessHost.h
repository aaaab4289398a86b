#pragma once
// Drives the engine without a window: frames step with a chosen dt (no wall clock),
// and touches (engine coordinates), the back key and background / foreground are
// delivered synchronously between steps, as a platform host would, under the
// hosts' shared lifecycle rules (engine/HostLifecycle.h).

#include "engine/HostLifecycle.h"
#include "engine/Types.h"

namespace engine {

class RenderBackend;

class HeadlessHost {
 public:
  // Installs `backend` (may be null: nothing is drawn) on the director.
  explicit HeadlessHost(RenderBackend* backend = nullptr);

  // One frame; does nothing while the director's animation is stopped. The first
  // frame after coming back from the background has dt 0.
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
  // To the current Application, if any, once per change; going to the background
  // cancels every touch in flight.
  void toBackground();
  void toForeground();
  bool inBackground() const { return lifecycle_.inBackground(); }

 private:
  HostLifecycle lifecycle_;
  double elapsed_ = 0;
};

}  // namespace engine
