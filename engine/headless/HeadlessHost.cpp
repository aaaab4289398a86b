#include "engine/headless/HeadlessHost.h"

#include "engine/Application.h"
#include "engine/BackKeyDispatcher.h"
#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

namespace engine {

HeadlessHost::HeadlessHost(RenderBackend* backend) { Director::get().setRenderBackend(backend); }

void HeadlessHost::step(float dt) {
  Director& director = Director::get();
  if (!director.isAnimating() || director.isEnded()) return;
  director.step(dt);
  elapsed_ += dt;
}

void HeadlessHost::advance(float seconds, float dt) {
  double left = seconds;
  while (left > 1e-9) {
    const float d = left < dt ? static_cast<float>(left) : dt;
    step(d);
    left -= d;
  }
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

void HeadlessHost::toBackground() {
  if (Application* app = Application::getInstance()) app->onBackground();
}

void HeadlessHost::toForeground() {
  if (Application* app = Application::getInstance()) app->onForeground();
}

}  // namespace engine
