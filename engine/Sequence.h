#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"

namespace engine {

// Runs its steps one after another on the same target. Each step starts (captures its
// start values) when the one before finishes and gets that step's leftover time.
class Sequence : public Action {
 public:
  // Null entries are skipped; null when no step remains.
  static Sequence* create(std::initializer_list<Action*> steps);
  static Sequence* create(const std::vector<Action*>& steps);
  ~Sequence() override;

  bool isDone() const override { return done_; }
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  void stop() override;
  double getOvershoot() const override { return overshoot_; }
  const std::vector<Action*>& getSteps() const { return steps_; }

 private:
  explicit Sequence(std::vector<Action*> steps);
  std::vector<Action*> steps_;
  size_t current_ = 0;
  bool done_ = false;
  double overshoot_ = 0;
};

}  // namespace engine
