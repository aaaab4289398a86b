#pragma once
// Named events, delivered synchronously to observers in order of registration.
// Observers may be added or removed from inside a delivery.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

class NotificationCenter {
 public:
  using Observer = std::function<void(Object* payload)>;

  // Returns a handle for removeObserver.
  int addObserver(const std::string& name, Observer fn);
  void removeObserver(int handle);
  void post(const std::string& name, Object* payload = nullptr);
  size_t observerCount(const std::string& name) const;
  void clear();

 private:
  struct Entry {
    int handle;
    std::string name;
    std::shared_ptr<Observer> fn;  // shared: a delivery keeps it alive
  };
  std::vector<Entry> entries_;
  int nextHandle_ = 1;
};

}  // namespace engine
