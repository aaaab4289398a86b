/*
 * Runs an item's handler on activation, tests points against the item's rectangle, and stores a
 * process-wide default caption font.
 */
#include "engine/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Handler handler) {
  auto* item = new MenuItem();
  if (!item->initWithHandler(std::move(handler))) {
    delete item;
    return nullptr;
  }
  // Done only after init succeeds, so the failure path can delete the item without leaving a
  // pending release behind.
  item->autorelease();
  return item;
}

MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

bool MenuItem::initWithHandler(Handler handler) {
  if (!Node::init()) return false;
  handler_ = std::move(handler);
  return true;
}

void MenuItem::activate() {
  if (!enabled_ || !handler_) return;
  retain();
  const Handler handler = handler_;  // the handler may replace itself
  handler(this);
  release();
}

bool MenuItem::containsWorldPoint(Vec2 world) const {
  // Testing in local space lets one upright rectangle serve for moved, scaled and rotated items:
  // at size 100 x 40, local (50, 20) is the centre whatever the rotation.
  const Vec2 local = convertToNodeSpace(world);
  const Size& size = getContentSize();
  return Rect(0, 0, size.width, size.height).contains(local);
}

namespace {
std::string g_defaultFontFile;
int g_defaultFontSize = 0;
}  // namespace

void MenuItem::setDefaultFont(const std::string& file, int size) {
  g_defaultFontFile = file;
  g_defaultFontSize = size;
}

const std::string& MenuItem::defaultFontFile() { return g_defaultFontFile; }

int MenuItem::defaultFontSize() { return g_defaultFontSize; }

}  // namespace engine
