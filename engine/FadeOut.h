#pragma once

#include "engine/FadeTo.h"

namespace engine {

// From the current opacity to 0 (no jump to 255 first).
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);

 private:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
