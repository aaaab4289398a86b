#include "engine/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(Action* inner) {
  if (!inner) return nullptr;
  return static_cast<RepeatForever*>((new RepeatForever(inner))->autorelease());
}

RepeatForever::RepeatForever(Action* inner) : inner_(inner) { inner_->retain(); }

RepeatForever::~RepeatForever() { inner_->release(); }

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::step(double dt) {
  double time = dt;
  // A round that takes no time at all would spin here for ever; one round per step then.
  for (int guard = 0; guard < 1000; ++guard) {
    inner_->step(time);
    if (!inner_->isDone()) return;
    inner_->stop();
    time = inner_->getOvershoot();
    inner_->startWithTarget(getTarget());
    if (time <= 0) return;
  }
}

void RepeatForever::stop() { inner_->stop(); }

}  // namespace engine
