/*
 * Destroys an object when its last reference goes, and tells the pool if it still holds one.
 */
#include "engine/Object.h"

#include "engine/internal/AutoreleasePool.h"

namespace engine {

Object::~Object() {
  if (pooled_ > 0) AutoreleasePool::get().forget(this);
}

void Object::release() {
  if (--refs_ == 0) delete this;
}

Object* Object::autorelease() {
  AutoreleasePool::get().add(this);
  return this;
}

}  // namespace engine
