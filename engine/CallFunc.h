#pragma once

#include <functional>

#include "engine/Action.h"

namespace engine {

// Calls `fn` once at its first advance and finishes there (an end-of-sequence hook).
class CallFunc : public Action {
 public:
  static CallFunc* create(std::function<void()> fn);

  bool isDone() const override { return done_; }
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  double getOvershoot() const override { return overshoot_; }

 private:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  std::function<void()> fn_;
  bool done_ = false;
  double overshoot_ = 0;
};

}  // namespace engine
