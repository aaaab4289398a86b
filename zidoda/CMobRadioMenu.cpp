/*
 * Turns touches into a single lasting choice among menu items. A touch goes from onTouchBegan
 * through onTouchMoved to onTouchEnded or onTouchCancelled, and the base menu's state (Waiting or
 * TrackingTouch) tells the later steps whether a press is running. m_pPressedItem follows the
 * finger, while the base class's selected item changes only when a press is completed or
 * SetSelectedItem is called.
 */
#include "zidoda/CMobRadioMenu.h"

#include "engine/MenuItem.h"

CMobRadioMenu* CMobRadioMenu::create() { return createWithList({}); }

CMobRadioMenu* CMobRadioMenu::createWithList(const std::vector<engine::MenuItem*>& items) {
  auto* menu = new CMobRadioMenu();
  if (!menu->initWithItems(items)) {
    delete menu;
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

CMobRadioMenu::~CMobRadioMenu() { setPressedItem(nullptr); }

void CMobRadioMenu::setPressedItem(engine::MenuItem* item) {
  // Nothing to do for the same item, so its reference count stays balanced.
  if (item == m_pPressedItem) return;
  if (item) item->retain();
  if (m_pPressedItem) m_pPressedItem->release();
  m_pPressedItem = item;
}

void CMobRadioMenu::SetSelectedItem(engine::MenuItem* item) {
  if (!isEnabled()) return;
  // The old item is unlit before the new one is lit, so passing the current selection again leaves
  // it highlighted.
  if (engine::MenuItem* old = getSelectedItem()) old->unhighlight();
  setSelectedItem(item);
  if (item) item->highlight();
}

bool CMobRadioMenu::onTouchBegan(engine::Touch* touch) {
  if (getState() == State::TrackingTouch || !isEnabled() || !isVisibleInTree()) return false;
  engine::MenuItem* item = itemForTouch(touch);
  if (!item) return false;
  item->highlight();
  setPressedItem(item);
  engine::MenuItem* selection = getSelectedItem();
  // Touching the selection itself must not unlight what was just highlighted.
  if (selection && selection != item) selection->unhighlight();
  setState(State::TrackingTouch);
  return true;
}

void CMobRadioMenu::onTouchMoved(engine::Touch* touch) {
  if (getState() != State::TrackingTouch) return;
  engine::MenuItem* item = itemForTouch(touch);
  if (!item || item == m_pPressedItem) return;  // the last pressed item stays lit
  if (m_pPressedItem) m_pPressedItem->unhighlight();
  item->highlight();
  setPressedItem(item);
}

void CMobRadioMenu::onTouchEnded(engine::Touch* touch) {
  if (getState() != State::TrackingTouch) return;
  engine::MenuItem* item = itemForTouch(touch);
  engine::MenuItem* pressed = m_pPressedItem;
  // The press counts when the finger is over no item or over the pressed one. If B is pressed and
  // the finger lifts over A without a move reported there, the press is abandoned.
  if (!pressed || (item && item != pressed)) {
    abandonPress();
    return;
  }
  pressed->retain();  // the callback may take the menu down
  setSelectedItem(pressed);
  setPressedItem(nullptr);
  // Selection, pressed item and state are settled before activate(), so the callback sees a
  // finished press. After it only the local pointer is used, never the menu's members.
  setState(State::Waiting);
  pressed->activate();  // and it stays highlighted as the selection
  pressed->release();
}

void CMobRadioMenu::onTouchCancelled(engine::Touch*) {
  if (getState() == State::TrackingTouch) abandonPress();
}

void CMobRadioMenu::abandonPress() {
  // Unlit first: the pressed item may be the selection itself.
  if (m_pPressedItem) m_pPressedItem->unhighlight();
  if (engine::MenuItem* selection = getSelectedItem()) selection->highlight();
  setPressedItem(nullptr);
  setState(State::Waiting);
}

void CMobRadioMenu::onDeactivate() {
  // Runs before the base class's part, so the old selection is lit again first. The touch argument
  // is unused, so null will do.
  onTouchCancelled(nullptr);
  engine::Menu::onDeactivate();
}
