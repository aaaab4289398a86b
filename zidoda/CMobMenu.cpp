#include "zidoda/CMobMenu.h"

#include "engine/MenuItem.h"

namespace {

// Summed frame times drift by a few ulps; a press of exactly one second has not
// fired yet whatever the rounding.
constexpr float kHoldTolerance = 1e-5f;

}  // namespace

CMobMenu* CMobMenu::createWithList(const std::vector<engine::MenuItem*>& items) {
  auto* menu = new CMobMenu();
  if (!menu->initWithItems(items)) {
    delete menu;
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

CMobMenu::~CMobMenu() = default;

bool CMobMenu::initWithItems(const std::vector<engine::MenuItem*>& items) {
  if (!engine::Menu::initWithItems(items)) return false;
  scheduleUpdate();
  return true;
}

void CMobMenu::setMenuHoldButtonCallback(engine::Object* target, engine::Selector selector) {
  m_pHoldTarget = target;
  m_pfnHoldSelector = selector;
}

void CMobMenu::update(float dt) {
  if (!m_bHolding) return;
  m_fHoldTime += dt;
  if (m_fHoldTime > kHoldSeconds + kHoldTolerance) fireHold();
}

void CMobMenu::fireHold() {
  retain();  // the callback may take the menu down
  engine::MenuItem* held = getSelectedItem();
  if (held) held->retain();
  m_bHolding = false;
  // The menu's own cancel handling for the timed touch; the finger stays claimed,
  // so its later moves and its release do nothing.
  engine::Menu::onTouchCancelled(m_pHoldTouch);
  m_pHoldTouch = nullptr;
  if (m_pHoldTarget && m_pfnHoldSelector) (m_pHoldTarget->*m_pfnHoldSelector)(held);
  if (held) held->release();
  release();
}

bool CMobMenu::onTouchBegan(engine::Touch* touch) {
  if (m_pClaimedTouch || !engine::Menu::onTouchBegan(touch)) return false;
  m_pClaimedTouch = touch;
  m_fHoldTime = 0;
  m_pHoldTouch = touch;
  m_bHolding = true;
  return true;
}

void CMobMenu::onTouchMoved(engine::Touch* touch) {
  if (touch != m_pClaimedTouch || getState() != State::TrackingTouch) return;
  engine::MenuItem* item = itemForTouch(touch);
  if (item == getSelectedItem()) return;
  selectItem(item);
  m_bHolding = false;
}

void CMobMenu::onTouchEnded(engine::Touch* touch) {
  if (touch != m_pClaimedTouch) return;
  const bool tap = m_pHoldTouch != nullptr;  // the hold did not fire
  m_pClaimedTouch = nullptr;
  m_pHoldTouch = nullptr;
  m_bHolding = false;
  if (tap)
    engine::Menu::onTouchEnded(touch);
  else
    setState(State::Waiting);
}

void CMobMenu::onTouchCancelled(engine::Touch* touch) {
  if (touch != m_pClaimedTouch) return;
  m_pClaimedTouch = nullptr;
  m_pHoldTouch = nullptr;
  m_bHolding = false;
  engine::Menu::onTouchCancelled(touch);
}

void CMobMenu::onDeactivate() {
  if (m_pClaimedTouch) onTouchCancelled(m_pClaimedTouch);
  engine::Menu::onDeactivate();
}
