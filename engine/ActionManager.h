#pragma once
// Holds the running actions (one reference each) and advances them once per frame,
// in the order they were started. An action of a node that is not running waits.
// A finished action is stopped and let go; it stays valid for anyone who retained it.

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  ~ActionManager();

  void add(Action* action, Node* target);
  void remove(Action* action);
  void removeAllFor(const Node* target);
  size_t countFor(const Node* target) const;
  bool isRunning(const Action* action) const;

  void update(float dt);
  void clear();
  // Room for `count` more running actions, made ahead (while a level loads).
  void reserve(size_t count) {
    entries_.reserve(entries_.size() + count);
    stopped_.reserve(kStoppedAtOnce);
  }

 private:
  struct Entry {
    Action* action;
    Node* target;
  };
  void compact();

  std::vector<Entry> entries_;  // start order; action null = removed
  static constexpr size_t kStoppedAtOnce = 16;  // a node's actions, usually one or two
  std::vector<Action*> stopped_;                 // removeAllFor's list
  bool stoppedInUse_ = false;
  int passDepth_ = 0;
};

}  // namespace engine
