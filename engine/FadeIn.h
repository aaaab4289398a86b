#pragma once

#include "engine/FadeTo.h"

namespace engine {

// From the current opacity to 255 (no jump to 0 first).
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);

 private:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

}  // namespace engine
