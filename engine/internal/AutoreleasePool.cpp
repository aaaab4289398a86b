#include "engine/internal/AutoreleasePool.h"

#include <algorithm>

#include "engine/Object.h"

namespace engine {

AutoreleasePool& AutoreleasePool::get() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::add(Object* obj) {
  ++obj->pooled_;
  objects_.push_back(obj);
}

void AutoreleasePool::drain() {
  // The two lists trade places each frame and keep their capacity; a drain
  // started from a release inside this one gets a list of its own.
  std::vector<Object*> nested;
  std::vector<Object*>& batch = draining_ ? nested : spare_;
  std::vector<Object*>* outer = draining_;
  batch.swap(objects_);
  // The list taking new objects gets as much room as the other had, so neither
  // grows again in a frame once one of them has held that many.
  objects_.reserve(batch.capacity());
  draining_ = &batch;
  for (Object*& obj : batch) {
    if (!obj) continue;
    Object* o = obj;
    obj = nullptr;
    --o->pooled_;
    o->release();
  }
  batch.clear();
  draining_ = outer;
}

void AutoreleasePool::forget(Object* obj) {
  objects_.erase(std::remove(objects_.begin(), objects_.end(), obj), objects_.end());
  if (draining_) std::replace(draining_->begin(), draining_->end(), obj, static_cast<Object*>(nullptr));
  obj->pooled_ = 0;
}

bool AutoreleasePool::contains(const Object* obj) const {
  return std::find(objects_.begin(), objects_.end(), obj) != objects_.end();
}

}  // namespace engine
