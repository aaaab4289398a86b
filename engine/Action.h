#pragma once
// Base of all actions. Timing rules, shared by every action:
//  - runAction() calls startWithTarget() at once: start values (position, scale,
//    opacity) are captured at that moment, not when the action was made.
//  - The first advance happens in the next frame's action pass, with that frame's
//    full dt. Elapsed time is summed in double; an action with a duration finishes
//    when elapsed >= duration - 1e-5 (so 0.8 s at 1/60 s ends on frame 48). A zero
//    duration applies its end value at its first advance and finishes there.
//  - Sequences and repeats pass the time left over by a finished step on to the next.
//  - Several actions on one node advance in the order they were started; the last
//    write wins.
//  - A finished action stays a valid object while retained, still reports its
//    target, and stopping it again does nothing. An action stopped before the end
//    (clean-up, stopAction) never reports finished.

#include "engine/Object.h"

namespace engine {

class Node;

class Action : public Object {
 public:
  static constexpr double kTolerance = 1e-5;

  // The node the action was started on; kept after the action finished or stopped.
  Node* getTarget() const { return target_; }
  virtual bool isDone() const = 0;

  // Engine side: start (capture start values), advance by dt, and stop.
  virtual void startWithTarget(Node* target);
  virtual void step(double dt) = 0;
  virtual void stop() {}
  // After finishing: how much of the last step's time was not needed.
  virtual double getOvershoot() const { return 0; }

 private:
  Node* target_ = nullptr;
};

}  // namespace engine
