/*
 * Runs a stored function on the first step and is then done.
 */
#include "engine/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) {
  return static_cast<CallFunc*>((new CallFunc(std::move(fn)))->autorelease());
}

void CallFunc::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
  overshoot_ = 0;
}

void CallFunc::step(double dt) {
  if (done_) return;
  // Set before the call, so a nested step cannot repeat it.
  done_ = true;
  overshoot_ = dt;
  if (fn_) fn_();
}

}  // namespace engine
