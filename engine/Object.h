#pragma once
// Intrusive reference counting. A new object carries one reference, its creator's.
// Factories hand that reference to the autorelease pool (autorelease()), which drops
// it at the end of the frame; whoever wants to keep the object retains it first.
// An object that was never autoreleased or retained by anyone else may be destroyed
// with plain `delete` (a factory whose init failed does that).

namespace engine {

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  void retain() { ++refs_; }
  // Drops one reference; the last one destroys the object.
  void release();
  // Hands one reference to the pool; it is released at the next drain.
  Object* autorelease();
  int refCount() const { return refs_; }

 private:
  friend class AutoreleasePool;
  int refs_ = 1;
  int pooled_ = 0;  // references currently held by the pool
};

// Makes a new T, runs its init(), and autoreleases it; null (and the object deleted)
// when init fails. Used by the `create` factories of every node type.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
  T* obj = new T();
  if (!obj->init(static_cast<Args&&>(args)...)) {
    delete obj;
    return nullptr;
  }
  obj->autorelease();
  return obj;
}

}  // namespace engine
