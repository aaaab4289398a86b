/*
 * Drives a retained inner action of the same duration, bending each progress value through a
 * bounce curve before the inner action sees it.
 */
#include "engine/EaseBounceOut.h"

namespace engine {

EaseBounceOut* EaseBounceOut::create(ActionInterval* inner) {
  if (!inner) return nullptr;
  return static_cast<EaseBounceOut*>((new EaseBounceOut(inner))->autorelease());
}

EaseBounceOut::EaseBounceOut(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner) {
  inner_->retain();
}

EaseBounceOut::~EaseBounceOut() { inner_->release(); }

float EaseBounceOut::curve(float t) {
  // Each later arc is shifted to its own low point and lifted so that the arcs meet at 1: at t = 2
  // / w, 7.5625 * (0.5 / 2.75)^2 + 0.75 = 0.25 + 0.75.
  constexpr float k = 7.5625f, w = 2.75f;
  if (t < 1 / w) return k * t * t;
  if (t < 2 / w) {
    t -= 1.5f / w;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / w) {
    t -= 2.25f / w;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / w;
  return k * t * t + 0.984375f;
}

void EaseBounceOut::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

// From t = 1 on, the inner action gets exactly 1, so rounding in the last arc cannot leave it
// short of its end.
void EaseBounceOut::update(float t) { inner_->update(t >= 1 ? 1.0f : curve(t)); }

void EaseBounceOut::stop() { inner_->stop(); }

}  // namespace engine
