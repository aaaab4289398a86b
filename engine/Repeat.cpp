/*
 * Runs one inner action a set number of times, restarting it on the same target after each round
 * but the last.
 */
#include "engine/Repeat.h"

namespace engine {

Repeat* Repeat::create(Action* inner, int times) {
  if (!inner || times < 1) return nullptr;
  return static_cast<Repeat*>((new Repeat(inner, times))->autorelease());
}

Repeat::Repeat(Action* inner, int times) : inner_(inner), times_(times) { inner_->retain(); }

Repeat::~Repeat() { inner_->release(); }

void Repeat::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  rounds_ = 0;
  done_ = false;
  overshoot_ = 0;
  inner_->startWithTarget(target);
}

void Repeat::step(double dt) {
  if (done_) return;
  double time = dt;
  for (;;) {
    inner_->step(time);
    if (!inner_->isDone()) return;
    inner_->stop();
    // Time left from a finished round feeds the next one in this same call: with 0.3 over, the
    // next round starts with a step of 0.3.
    time = inner_->getOvershoot();
    if (++rounds_ == times_) {
      done_ = true;
      overshoot_ = time;
      return;
    }
    inner_->startWithTarget(getTarget());
  }
}

void Repeat::stop() {
  // Once done_ is set, step() has already stopped the inner action.
  if (!done_) inner_->stop();
}

}  // namespace engine
