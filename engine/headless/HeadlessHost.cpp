/*
 * Drives the engine by hand: `step` runs one frame through the host core, and `advance` splits a
 * span of time into such steps. Touches, the back key and pause or resume go straight to the same
 * core, in call order. The constructor must run first, since it installs the backend on the shared
 * director.
 */
#include "engine/headless/HeadlessHost.h"

#include <cmath>

#include "engine/Director.h"

namespace engine {

using Phase = HostCore::TouchPhase;

HeadlessHost::HeadlessHost(RenderBackend* backend) { Director::get().setRenderBackend(backend); }

void HeadlessHost::step(float dt) {
  const Director& director = Director::get();
  if (!director.isAnimating() || director.isEnded() || core_.shutDown()) return;
  core_.step(dt);
  // The core's own dt is summed, since it can differ from the one passed in.
  elapsed_ += core_.lastDt();
}

void HeadlessHost::advance(float seconds, float dt) {
  if (seconds <= 0 || dt <= 0) return;
  // Whole frames first (0.8 s at 1/60 s is 48 frames, not 48 plus a sliver).
  const long frames = static_cast<long>(std::floor(static_cast<double>(seconds) / dt + 1e-4));
  for (long i = 0; i < frames; ++i) step(dt);
  // 0.05 s at 0.02 gives two whole frames and one of about 0.01. If the rounding allowance added a
  // frame, `rest` is slightly negative and nothing more runs.
  const double rest = static_cast<double>(seconds) - static_cast<double>(frames) * dt;
  if (rest > 1e-6) step(static_cast<float>(rest));
}

void HeadlessHost::touchDown(int id, Vec2 where) { core_.touch(Phase::Began, id, where); }

void HeadlessHost::touchMove(int id, Vec2 where) { core_.touch(Phase::Moved, id, where); }

void HeadlessHost::touchUp(int id, Vec2 where) { core_.touch(Phase::Ended, id, where); }

void HeadlessHost::touchCancel(int id) { core_.touch(Phase::Cancelled, id, Vec2()); }

void HeadlessHost::tap(Vec2 where, int id) {
  touchDown(id, where);
  touchUp(id, where);
}

bool HeadlessHost::backKey() { return core_.backKey(); }

void HeadlessHost::toBackground() { core_.pause(); }

void HeadlessHost::toForeground() { core_.resume(); }

}  // namespace engine
