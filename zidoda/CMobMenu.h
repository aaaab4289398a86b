#pragma once
// A menu that, besides the normal tap, reports a press held on one item for more
// than a second to a separate hold callback. Sliding to another item during the
// press cancels the hold for that press; once the hold has fired, lifting the
// finger activates nothing. The menu follows one finger at a time, from its touch
// begin to its end, also after the hold fired.

#include <vector>

#include "engine/Handler.h"
#include "engine/Menu.h"
#include "zidoda/MobMenuItemList.h"

class CMobMenu : public engine::Menu {
 public:
  // A press lasts longer than this before the hold callback fires.
  static constexpr float kHoldSeconds = 1.0f;

  // menuWithItems(a, b, nullptr): items up to the first null, with z 0, 1, 2, ...
  // Autoreleased; null when the menu cannot be made.
  template <class... Items>
  static CMobMenu* menuWithItems(Items... items) {
    return createWithList(MobMenuItemList({items...}));
  }
  static CMobMenu* createWithList(const std::vector<engine::MenuItem*>& items);
  ~CMobMenu() override;

  // Adds the items and starts the per-frame update that times a press.
  bool initWithItems(const std::vector<engine::MenuItem*>& items) override;

  // The selector gets the held item (it may be null; the callback checks).
  void setMenuHoldButtonCallback(engine::Object* target, engine::Selector selector);

  void update(float dt) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  // A menu taken out of the running tree drops the press it was following.
  void onDeactivate() override;

 protected:
  bool m_bHolding = false;
  float m_fHoldTime = 0;
  engine::Touch* m_pHoldTouch = nullptr;
  engine::Object* m_pHoldTarget = nullptr;
  engine::Selector m_pfnHoldSelector = nullptr;

 private:
  void fireHold();

  engine::Touch* m_pClaimedTouch = nullptr;  // the finger followed, until it lifts
};
