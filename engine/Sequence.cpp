/*
 * Plays actions in order, passing leftover time on within the same call. create refuses an empty
 * list, so steps_[0] needs no check, and the steps stay retained until the sequence is destroyed.
 */
#include "engine/Sequence.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<Action*> steps) {
  return create(std::vector<Action*>(steps));
}

Sequence* Sequence::create(const std::vector<Action*>& steps) {
  std::vector<Action*> kept;
  for (Action* a : steps)
    if (a) kept.push_back(a);
  if (kept.empty()) return nullptr;
  return static_cast<Sequence*>((new Sequence(std::move(kept)))->autorelease());
}

Sequence::Sequence(std::vector<Action*> steps) : steps_(std::move(steps)) {
  for (Action* a : steps_) a->retain();
}

Sequence::~Sequence() {
  for (Action* a : steps_) a->release();
}

void Sequence::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  current_ = 0;
  done_ = false;
  overshoot_ = 0;
  steps_[0]->startWithTarget(target);
}

void Sequence::step(double dt) {
  if (done_) return;
  double time = dt;
  for (;;) {
    Action* a = steps_[current_];
    a->step(time);
    if (!a->isDone()) return;
    a->stop();
    // If a step given 0.4 reports 0.1 left over, the next one starts and gets that 0.1 at once.
    time = a->getOvershoot();
    if (++current_ == steps_.size()) {
      done_ = true;
      overshoot_ = time;
      return;
    }
    steps_[current_]->startWithTarget(getTarget());
  }
}

void Sequence::stop() {
  // Once done, the last step has already been stopped by step().
  if (!done_ && current_ < steps_.size()) steps_[current_]->stop();
}

}  // namespace engine
