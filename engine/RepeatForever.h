#pragma once

#include "engine/Action.h"

namespace engine {

// Restarts `inner` whenever it finishes; never done. Stop it explicitly.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(Action* inner);
  ~RepeatForever() override;

  bool isDone() const override { return false; }
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  void stop() override;

 private:
  explicit RepeatForever(Action* inner);
  Action* inner_;
};

}  // namespace engine
