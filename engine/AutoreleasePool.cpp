/*
 * Postpones releases: an added object waits in the pool until drain releases it, once per entry.
 * An object's pooled_ counts its entries still waiting.
 */
#include "engine/AutoreleasePool.h"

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
  std::vector<Object*> batch;
  // Objects added by a release below go to objects_ and wait for the next drain.
  batch.swap(objects_);
  draining_ = &batch;
  for (Object*& obj : batch) {
    if (!obj) continue;
    Object* o = obj;
    obj = nullptr;
    --o->pooled_;
    o->release();
  }
  draining_ = nullptr;
}

void AutoreleasePool::forget(Object* obj) {
  objects_.erase(std::remove(objects_.begin(), objects_.end(), obj), objects_.end());
  // Nulled rather than erased, because drain is still iterating over this batch.
  if (draining_) std::replace(draining_->begin(), draining_->end(), obj, static_cast<Object*>(nullptr));
  obj->pooled_ = 0;
}

bool AutoreleasePool::contains(const Object* obj) const {
  return std::find(objects_.begin(), objects_.end(), obj) != objects_.end();
}

}  // namespace engine
