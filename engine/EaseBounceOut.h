#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Runs `inner` over the same duration with its progress bent by the bounce-out curve.
class EaseBounceOut : public ActionInterval {
 public:
  static EaseBounceOut* create(ActionInterval* inner);
  ~EaseBounceOut() override;

  // The curve: 7.5625 t^2 in four piecewise-quadratic arcs ending at 1.
  static float curve(float t);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  ActionInterval* getInner() const { return inner_; }

 private:
  explicit EaseBounceOut(ActionInterval* inner);
  ActionInterval* inner_;
};

}  // namespace engine
