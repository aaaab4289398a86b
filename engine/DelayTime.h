#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Does nothing for `duration` seconds (a pause inside a sequence).
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  void update(float) override {}

 private:
  explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
