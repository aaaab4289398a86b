#pragma once
// Timed callbacks of nodes and other objects, run by the director each frame:
// first every per-frame callback (interval 0), then every interval callback, each
// group in order of registration. An interval callback adds up dt and fires once the
// sum reaches its interval (within 1e-5 s), receiving the sum, which then restarts
// from 0. Callbacks of a node wait while the node is not running; any target can
// also be paused explicitly. Registering or removing during a pass is safe: a
// removed callback is not called again, a new one runs from the next pass.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;
class Object;

class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;
  static constexpr double kTolerance = 1e-5;

  // Registers (or replaces, keeping its place) the callback `key` of `target`.
  void schedule(Object* target, const std::string& key, Callback fn, float interval = 0,
                bool paused = false);
  // For nodes: the callback also waits while the node is not running.
  void schedule(Node* target, const std::string& key, Callback fn, float interval = 0,
                bool paused = false);
  void unschedule(const Object* target, const std::string& key);
  void unscheduleAll(const Object* target);
  bool isScheduled(const Object* target, const std::string& key) const;
  bool isScheduled(const Object* target) const;

  // Explicit pause of every callback of a target; new callbacks of a paused target
  // start paused. A target that is not a node must call unscheduleAll when it dies.
  void pause(const Object* target);
  void resume(const Object* target);
  bool isPaused(const Object* target, const std::string& key) const;

  void runPerFrame(float dt);
  void runIntervals(float dt);
  // Storage for `count` callbacks beyond those registered now, made ahead (while a
  // level loads) so that scheduling them in the middle of play allocates nothing.
  void reserve(size_t count);
  void clear();

 private:
  struct Entry {
    Object* target;
    Node* node;
    std::string key;
    Callback fn;
    float interval;
    double accumulated = 0;
    bool paused;
    bool alive = true;
  };
  using EntryPtr = std::shared_ptr<Entry>;

  void add(Object* target, Node* node, const std::string& key, Callback fn, float interval,
           bool paused);
  void run(bool intervals, float dt);
  bool targetPaused(const Object* target) const;
  EntryPtr find(const Object* target, const std::string& key) const;
  void compact();

  std::vector<EntryPtr> entries_;  // registration order
  std::vector<const Object*> pausedTargets_;
  // Steady play schedules and unschedules (animations restart) and runs every frame:
  // both reuse storage instead of allocating.
  std::vector<EntryPtr> pass_;   // the outermost pass's snapshot of entries_
  std::vector<EntryPtr> spare_;  // dead entries no pass refers to any more
  int passDepth_ = 0;
};

}  // namespace engine
