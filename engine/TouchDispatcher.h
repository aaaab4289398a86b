#pragma once
// Delivers touches to targeted receivers. Order of asking on began: ascending
// priority (more negative first), and among equal priorities the most recently added
// receiver first. A receiver that claims a swallowing touch ends the search; a
// non-swallowing claimant lets the search go on. Later phases go only to claimants
// still registered. Adding or removing receivers while dispatching is safe: a removed
// receiver is not called again, one added during a dispatch is asked from the next
// touch on. While a scene transition runs, new touches are refused.
//
// Storage is fixed once the receivers are registered: touches live in a table of
// kMaxTouches slots whose Touch objects are reused, claimants in a fixed list per
// touch, and the receivers asked are copied into a scratch list that keeps its
// capacity, so a tap allocates nothing. A finger beyond kMaxTouches is ignored.

#include <deque>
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
  size_t activeTouchCount() const;

  static constexpr int kMaxTouches = 16;
  static constexpr int kMaxClaimants = 16;

 private:
  struct Entry {
    TouchReceiver* receiver;
    int priority;
    bool swallows;
    unsigned serial;  // higher = added later
    bool alive = true;
  };
  struct Active {
    bool used = false;
    int id = 0;
    Touch* touch = nullptr;  // the slot's own; kept between fingers
    int claimantCount = 0;
    std::shared_ptr<Entry> claimants[kMaxClaimants];
  };
  enum class Phase { Moved, Ended, Cancelled };
  using EntryList = std::vector<std::shared_ptr<Entry>>;

  void deliver(int id, Phase phase, const Vec2* where);
  Active* find(int id);
  // A free slot with a touch nobody else holds; null when all are in use.
  Active* open(int id, Vec2 where);
  void close(Active& active);
  // A list to copy receivers into for one dispatch; nested dispatches get their own.
  EntryList& scratch();
  // A spare entry nobody holds any more, else a new one.
  std::shared_ptr<Entry> takeSpare();

  static constexpr size_t kReservedReceivers = 64;
  static constexpr size_t kPreparedEntries = 8;

  EntryList entries_;  // kept in asking order
  // Entries of receivers that left, kept for the next receiver: registering a
  // layer in the middle of play (the boss) then allocates nothing.
  EntryList spare_;
  Active touches_[kMaxTouches];
  std::deque<EntryList> scratch_;  // by nesting depth; a deque keeps outer lists in place
  size_t depth_ = 0;
  unsigned nextSerial_ = 0;
};

}  // namespace engine
