#pragma once
// The pool of pending releases. The director drains it once per frame, after
// drawing; objects made outside a frame (set-up, launch) live until the next drain.

#include <cstddef>
#include <vector>

namespace engine {

class Object;

class AutoreleasePool {
 public:
  static AutoreleasePool& get();

  void add(Object* obj);
  // Releases everything added before the call; objects autoreleased while
  // draining wait for the next drain.
  void drain();
  // An object destroyed while still pooled (deleted directly) leaves the pool.
  void forget(Object* obj);
  bool contains(const Object* obj) const;
  size_t size() const { return objects_.size(); }

 private:
  std::vector<Object*> objects_;
  std::vector<Object*> spare_;  // the list being released, kept for its capacity
  std::vector<Object*>* draining_ = nullptr;  // the batch drain() is releasing
};

}  // namespace engine
