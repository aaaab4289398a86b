#pragma once
// A menu whose items behave as radio buttons: the current selection (the menu's
// selected item, none at first) stays highlighted. A press highlights the touched
// item; lifting the finger on it, or on empty space, makes it the selection and
// activates it; lifting on another item, or a cancel, restores the selection. One
// finger at a time.

#include <vector>

#include "engine/Menu.h"
#include "zidoda/MobMenuItemList.h"

class CMobRadioMenu : public engine::Menu {
 public:
  // Autoreleased; null when the menu cannot be made.
  static CMobRadioMenu* create();  // empty; items are added later as children
  // create(a, b, nullptr) / menuWithItems(a, b, nullptr): items up to the first
  // null, with z 0, 1, 2, ...
  template <class... Items>
  static CMobRadioMenu* create(engine::MenuItem* first, Items... rest) {
    return createWithList(MobMenuItemList({first, rest...}));
  }
  template <class... Items>
  static CMobRadioMenu* menuWithItems(Items... items) {
    return createWithList(MobMenuItemList({items...}));
  }
  static CMobRadioMenu* createWithList(const std::vector<engine::MenuItem*>& items);
  ~CMobRadioMenu() override;

  // Only while the menu is enabled: highlights item as the selection (null: none)
  // without firing its callback.
  void SetSelectedItem(engine::MenuItem* item);
  engine::MenuItem* getPressedItem() const { return m_pPressedItem; }

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  // A menu taken out of the running tree drops the press in progress.
  void onDeactivate() override;

 protected:
  engine::MenuItem* m_pPressedItem = nullptr;  // retained while set

 private:
  void setPressedItem(engine::MenuItem* item);
  // Ends the press without a new selection: the old one shows again.
  void abandonPress();
};
