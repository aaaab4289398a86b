#pragma once

#include "engine/MoveBy.h"

namespace engine {

// Moves the target from where it is when the action starts to `end`.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& end);
  void startWithTarget(Node* target) override;

 private:
  MoveTo(float duration, const Vec2& end) : MoveBy(duration, Vec2()), end_(end) {}
  Vec2 end_;
};

}  // namespace engine
