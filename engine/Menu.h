#pragma once
// A window-sized layer that owns menu items (its MenuItem children) and routes
// touches to them: the item under a finger is highlighted when the touch begins,
// follows the finger while it moves, and is activated when the finger lifts on it.
// Menus are asked for touches before scene layers (TouchDispatcher::kWidgetPriority)
// and swallow the touches they claim. Position (0, 0), so item positions are
// screen positions.
//
// Three switches: an item's own enabled flag (look changes, it cannot be hit);
// setEnabled on the menu (refuses touches, items keep their look); and
// setTouchEnabled (registered with the touch dispatcher or not).

#include <vector>

#include "engine/Layer.h"

namespace engine {

class MenuItem;

class Menu : public Layer {
 public:
  enum class State { Waiting, TrackingTouch };

  static Menu* create();
  // Items are added as children with z equal to their place in the list.
  static Menu* createWithItems(const std::vector<MenuItem*>& items);
  ~Menu() override;
  bool init() override;
  virtual bool initWithItems(const std::vector<MenuItem*>& items);

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // The topmost enabled, visible item child under the touch, or null.
  MenuItem* itemForTouch(const Touch* touch) const;
  MenuItem* getSelectedItem() const { return selected_; }
  State getState() const { return state_; }

  // Claims a touch when the menu is enabled and visible (with its ancestors), no
  // other touch is being tracked, and an item is hit.
  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;

 protected:
  // For menus built on this one: the tracked item (retained while set; neither
  // highlights nor unhighlights anything) and the tracking state.
  void setSelectedItem(MenuItem* item);
  void setState(State state) { state_ = state; }
  // Moves the highlight to `item` (may be null).
  void selectItem(MenuItem* item);

 private:
  MenuItem* selected_ = nullptr;
  State state_ = State::Waiting;
  bool enabled_ = true;
};

}  // namespace engine
