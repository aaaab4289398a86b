#pragma once
// Delivers touches to targeted receivers. Order of asking on began: ascending
// priority (more negative first), and among equal priorities the most recently added
// receiver first. A receiver that claims a swallowing touch ends the search; a
// non-swallowing claimant lets the search go on. Later phases go only to claimants
// still registered. Adding or removing receivers while dispatching is safe: a removed
// receiver is not called again, one added during a dispatch is asked from the next
// touch on. While a scene transition runs, new touches are refused.

#include <map>
#include <memory>
#include <vector>

#include "engine/Types.h"

namespace engine {

class Touch;
class TouchReceiver;

class TouchDispatcher {
 public:
  // Menus and sliders: asked before scene layers (priority 0).
  static constexpr int kWidgetPriority = -128;
  static constexpr int kLayerPriority = 0;

  TouchDispatcher();
  ~TouchDispatcher();

  // Adding a registered receiver again changes its priority and swallowing; it
  // keeps its age among receivers of equal priority.
  void addReceiver(TouchReceiver* receiver, int priority, bool swallows);
  // Removing delivers a cancel for every touch the receiver holds; forgetting
  // (for a receiver being destroyed) calls nothing on it.
  void removeReceiver(TouchReceiver* receiver);
  void forgetReceiver(TouchReceiver* receiver);
  bool hasReceiver(const TouchReceiver* receiver) const;

  // Input from the host, between frames; `where` in engine coordinates.
  void touchBegan(int id, Vec2 where);
  void touchMoved(int id, Vec2 where);
  void touchEnded(int id, Vec2 where);
  void touchCancelled(int id);
  void cancelAll();  // e.g. the window lost focus
  size_t activeTouchCount() const { return touches_.size(); }

 private:
  struct Entry {
    TouchReceiver* receiver;
    int priority;
    bool swallows;
    unsigned serial;  // higher = added later
    bool alive = true;
  };
  struct Active {
    Touch* touch;
    std::vector<std::shared_ptr<Entry>> claimants;
  };
  enum class Phase { Moved, Ended, Cancelled };

  void deliver(int id, Phase phase, const Vec2* where);

  std::vector<std::shared_ptr<Entry>> entries_;  // kept in asking order
  std::map<int, Active> touches_;
  unsigned nextSerial_ = 0;
};

}  // namespace engine
