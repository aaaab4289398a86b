/*
 * Shows a menu item by switching the visibility of its image nodes, which all stay children of the
 * item. The create functions hand an init step to make; the file and frame-name inits load sprites
 * and then go through initWithImages. updateImages asks getShownImage for the right node and hides
 * the others. The overrides that change a flag call the base first, because the choice is read
 * back from the base's flags.
 */
#include "engine/MenuItemImage.h"

#include "engine/Sprite.h"

namespace engine {

namespace {

// Null for an empty name; `failed` set when a named image cannot be made.
template <class Make>
Node* optionalImage(const std::string& name, bool& failed, Make make) {
  if (name.empty()) return nullptr;
  Node* image = make(name);
  // The flag is set but never cleared here, so one variable can gather the outcome of several
  // calls.
  if (!image) failed = true;
  return image;
}

}  // namespace

// Shared construction for the create functions: `init` runs on the new item, and a false result
// deletes it before it reaches the autorelease pool.
template <class Init>
MenuItemImage* MenuItemImage::make(Init init) {
  auto* item = new MenuItemImage();
  if (!init(item)) {
    delete item;
    return nullptr;
  }
  item->autorelease();
  return item;
}

MenuItemImage* MenuItemImage::create(Node* normal, Node* selected, Node* disabled, Handler handler) {
  return make([&](MenuItemImage* i) { return i->initWithImages(normal, selected, disabled, handler); });
}

MenuItemImage* MenuItemImage::createWithFiles(const std::string& normal, const std::string& selected,
                                              const std::string& disabled, Handler handler) {
  return make([&](MenuItemImage* i) { return i->initWithFiles(normal, selected, disabled, handler); });
}

MenuItemImage* MenuItemImage::createWithFrameNames(const std::string& normal, const std::string& selected,
                                                   const std::string& disabled, Handler handler) {
  return make([&](MenuItemImage* i) { return i->initWithFrameNames(normal, selected, disabled, handler); });
}

bool MenuItemImage::initWithImages(Node* normal, Node* selected, Node* disabled, Handler handler) {
  // `normal` is tested first, so a null one returns before the handler is moved or the base is
  // initialised.
  if (!normal || !initWithHandler(std::move(handler))) return false;
  normal_ = normal;
  selected_ = selected;
  disabled_ = disabled;
  for (Node* image : {normal_, selected_, disabled_}) place(image);
  // The content size leaves out the image's scale: a 100 x 40 image at scale 2 still gives a 100 x
  // 40 item.
  setContentSize(normal_->getContentSize());
  updateImages();
  return true;
}

bool MenuItemImage::initWithFiles(const std::string& normal, const std::string& selected,
                                  const std::string& disabled, Handler handler) {
  bool failed = false;
  auto load = [](const std::string& file) -> Node* { return Sprite::create(file); };
  Node* n = optionalImage(normal, failed, load);
  Node* s = optionalImage(selected, failed, load);
  Node* d = optionalImage(disabled, failed, load);
  // A failed load stops here, before any image is added to the item. An empty `normal` name does
  // not set the flag; initWithImages rejects the resulting null instead.
  return !failed && initWithImages(n, s, d, std::move(handler));
}

bool MenuItemImage::initWithFrameNames(const std::string& normal, const std::string& selected,
                                       const std::string& disabled, Handler handler) {
  bool failed = false;
  auto load = [](const std::string& frame) -> Node* { return Sprite::createWithSpriteFrameName(frame); };
  Node* n = optionalImage(normal, failed, load);
  Node* s = optionalImage(selected, failed, load);
  Node* d = optionalImage(disabled, failed, load);
  return !failed && initWithImages(n, s, d, std::move(handler));
}

void MenuItemImage::place(Node* image) {
  if (!image || image->getParent() == this) return;  // one node passed for two roles
  image->setAnchorPoint(Vec2(0, 0));
  image->setPosition(0, 0);
  addChild(image);
}

Node* MenuItemImage::getShownImage() const {
  // Disabled takes precedence over highlighted: selected_ is not consulted while the item is
  // disabled, even if the highlight flag is still set.
  if (!isEnabled()) return disabled_ ? disabled_ : normal_;
  if (isHighlighted() && selected_) return selected_;
  return normal_;
}

void MenuItemImage::updateImages() {
  Node* shown = getShownImage();
  for (Node* image : {normal_, selected_, disabled_}) {
    // Comparing nodes rather than roles copes with one node in two roles: if normal_ and selected_
    // are the same node, both passes give it the same visibility.
    if (image) image->setVisible(image == shown);
  }
}

void MenuItemImage::highlight() {
  MenuItem::highlight();
  updateImages();
}

void MenuItemImage::unhighlight() {
  MenuItem::unhighlight();
  updateImages();
}

void MenuItemImage::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateImages();
}

void MenuItemImage::setColor(const Rgb& color) {
  MenuItem::setColor(color);
  // Hidden images are coloured too, so a later switch of image needs no further update.
  for (Node* image : {normal_, selected_, disabled_}) {
    if (image) image->setColor(color);
  }
}

void MenuItemImage::setOpacity(uint8_t opacity) {
  MenuItem::setOpacity(opacity);
  for (Node* image : {normal_, selected_, disabled_}) {
    if (image) image->setOpacity(opacity);
  }
}

}  // namespace engine
