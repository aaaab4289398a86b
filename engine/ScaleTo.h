#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Scales the target from its scale at the start to (sx, sy).
class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float sx, float sy);
  // For an action run again towards another scale; takes effect at its next start.
  void setEnd(float sx, float sy) {
    endX_ = sx;
    endY_ = sy;
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
  float startX_ = 1, startY_ = 1, endX_, endY_;
};

}  // namespace engine
