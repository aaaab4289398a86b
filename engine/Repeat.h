#pragma once

#include "engine/Action.h"

namespace engine {

// Runs `inner` `times` times; each round restarts it, so start values are captured
// again (a MoveBy moves on from where the previous round ended).
class Repeat : public Action {
 public:
  static Repeat* create(Action* inner, int times);
  ~Repeat() override;

  bool isDone() const override { return done_; }
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  void stop() override;
  double getOvershoot() const override { return overshoot_; }
  int getCompletedRounds() const { return rounds_; }

 private:
  Repeat(Action* inner, int times);
  Action* inner_;
  int times_;
  int rounds_ = 0;
  bool done_ = false;
  double overshoot_ = 0;
};

}  // namespace engine
