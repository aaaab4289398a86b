#pragma once
// The one object of a class that lives for the process, made on first use, and
// deletable by the process-state reset; the next use makes a fresh one. The slot
// is emptied before the delete, so what the destructor lets go of may ask for the
// object again (and gets a new, empty one).
namespace engine {

template <typename T>
class ProcessSingleton {
 public:
  static T* get() {
    if (!instance_) instance_ = new T();
    return instance_;
  }
  static void destroy() {
    T* old = instance_;
    instance_ = nullptr;
    delete old;
  }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace engine
