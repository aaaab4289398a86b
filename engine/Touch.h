#pragma once
// One finger on the screen, in engine coordinates (origin bottom-left, y up). The same
// object stands for the finger from began to ended/cancelled, so receivers may keep
// the pointer while the touch lasts (retain it to keep it longer).

#include "engine/Object.h"
#include "engine/Types.h"

namespace engine {

class Touch : public Object {
 public:
  Touch(int id, Vec2 where) : id_(id), start_(where), previous_(where), location_(where) {}

  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }

  void moveTo(Vec2 where) { previous_ = location_; location_ = where; }
  // A new finger in the same object (the dispatcher reuses its touches).
  void restart(int id, Vec2 where) {
    id_ = id;
    start_ = previous_ = location_ = where;
  }

 private:
  int id_;
  Vec2 start_, previous_, location_;
};

}  // namespace engine
