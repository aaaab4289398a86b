#pragma once

#include "engine/ActionInterval.h"
#include "engine/Types.h"

namespace engine {

// Moves the target by `delta` from where it is when the action starts.
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
  Vec2 start_;
  Vec2 delta_;
};

}  // namespace engine
