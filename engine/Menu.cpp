/*
 * Follows one touch at a time through two states and moves a highlight among the menu's items. A
 * touch that hits an item starts tracking, moves repeat the hit test, and an end or a cancel
 * returns to Waiting; only an end activates. The highlighted item is retained in selected_, so it
 * stays valid even if it leaves the menu during the touch.
 */
#include "engine/Menu.h"

#include "engine/MenuItem.h"
#include "engine/Touch.h"

namespace engine {

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
  auto* menu = new Menu();
  if (!menu->initWithItems(items)) {
    delete menu;
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

Menu::~Menu() {
  if (selected_) selected_->release();
}

bool Menu::init() {
  if (!Layer::init()) return false;
  setPosition(Vec2(0, 0));
  setTouchPriority(TouchDispatcher::kWidgetPriority);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
  if (!init()) return false;
  int z = 0;
  for (MenuItem* item : items) {
    if (item) addChild(item, z);
    // Null entries use up a z as well: {a, null, b} puts a at 0 and b at 2.
    ++z;
  }
  return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
  const std::vector<Node*>& children = getChildren();
  // getChildren() is in drawing order, so walking it backwards meets the topmost item first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(touch->getLocation())) {
      return item;
    }
  }
  return nullptr;
}

void Menu::setSelectedItem(MenuItem* item) {
  if (item == selected_) return;
  if (item) item->retain();
  if (selected_) selected_->release();
  selected_ = item;
}

void Menu::selectItem(MenuItem* item) {
  if (item == selected_) return;
  if (selected_) selected_->unhighlight();
  setSelectedItem(item);
  if (selected_) selected_->highlight();
}

bool Menu::onTouchBegan(Touch* touch) {
  if (state_ != State::Waiting || !enabled_ || !isVisibleInTree()) return false;
  MenuItem* item = itemForTouch(touch);
  if (!item) return false;
  selectItem(item);
  state_ = State::TrackingTouch;
  return true;
}

void Menu::onTouchMoved(Touch* touch) {
  if (state_ != State::TrackingTouch) return;
  // A miss clears the highlight but tracking goes on, so a finger that slides back onto an item
  // highlights it again.
  selectItem(itemForTouch(touch));
}

void Menu::onTouchEnded(Touch* touch) {
  if (state_ != State::TrackingTouch) return;
  selectItem(itemForTouch(touch));
  state_ = State::Waiting;
  MenuItem* item = selected_;
  if (!item) return;
  // setSelectedItem(nullptr) drops the menu's reference, so this one carries the item through the
  // calls below. State and selection are reset before the handler runs, and no menu member is used
  // after it.
  item->retain();
  item->unhighlight();
  setSelectedItem(nullptr);
  item->activate();
  item->release();
}

void Menu::onTouchCancelled(Touch*) {
  if (state_ != State::TrackingTouch) return;
  if (selected_) selected_->unhighlight();
  setSelectedItem(nullptr);
  state_ = State::Waiting;
}

}  // namespace engine
