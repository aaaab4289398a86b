#pragma once

#include <cstdint>

#include "engine/ActionInterval.h"

namespace engine {

// Fades the target's opacity from its value at the start to `opacity`.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

 private:
  uint8_t start_ = 255, end_;
};

}  // namespace engine
