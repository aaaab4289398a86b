#include "engine/headless/HeadlessHost.h"

#include <cmath>

#include "engine/BackKeyDispatcher.h"
#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

namespace engine {

HeadlessHost::HeadlessHost(RenderBackend* backend) { Director::get().setRenderBackend(backend); }

void HeadlessHost::step(float dt) {
  Director& director = Director::get();
  if (!director.isAnimating() || director.isEnded()) return;
  if (lifecycle_.takeClockRestart()) dt = 0;
  director.step(dt);
  elapsed_ += dt;
}

void HeadlessHost::advance(float seconds, float dt) {
  if (seconds <= 0 || dt <= 0) return;
  // Whole frames first (0.8 s at 1/60 s is 48 frames, not 48 plus a sliver).
  const long frames = static_cast<long>(std::floor(static_cast<double>(seconds) / dt + 1e-4));
  for (long i = 0; i < frames; ++i) step(dt);
  const double rest = static_cast<double>(seconds) - static_cast<double>(frames) * dt;
  if (rest > 1e-6) step(static_cast<float>(rest));
}

void HeadlessHost::touchDown(int id, Vec2 where) { Director::get().getTouchDispatcher().touchBegan(id, where); }

void HeadlessHost::touchMove(int id, Vec2 where) { Director::get().getTouchDispatcher().touchMoved(id, where); }

void HeadlessHost::touchUp(int id, Vec2 where) { Director::get().getTouchDispatcher().touchEnded(id, where); }

void HeadlessHost::touchCancel(int id) { Director::get().getTouchDispatcher().touchCancelled(id); }

void HeadlessHost::tap(Vec2 where, int id) {
  touchDown(id, where);
  touchUp(id, where);
}

bool HeadlessHost::backKey() { return Director::get().getBackKeyDispatcher().backKeyPressed(); }

void HeadlessHost::toBackground() { lifecycle_.toBackground(); }

void HeadlessHost::toForeground() { lifecycle_.toForeground(); }

}  // namespace engine
