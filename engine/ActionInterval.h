#pragma once
// An action that runs for a fixed duration and maps elapsed time to a progress
// t in [0, 1], handed to update(t). See Action.h for the timing rules.

#include "engine/Action.h"

namespace engine {

class ActionInterval : public Action {
 public:
  float getDuration() const { return duration_; }
  // For an action run again with another length; takes effect at its next start.
  void setDuration(float duration) { duration_ = duration < 0 ? 0 : duration; }
  double getElapsed() const { return elapsed_; }

  bool isDone() const override;
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  double getOvershoot() const override;

  // Applies progress t (0 = start values, 1 = end values) to the target.
  virtual void update(float t) = 0;

 protected:
  explicit ActionInterval(float duration) : duration_(duration < 0 ? 0 : duration) {}

 private:
  float duration_;
  double elapsed_ = 0;
  bool advanced_ = false;  // at least one step since the start
};

}  // namespace engine
