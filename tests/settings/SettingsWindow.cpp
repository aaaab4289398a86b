/*
 * Finds the open settings window and its controls in the running scene's node tree, and turns
 * nodes into touches or design points. Each lookup searches afresh from the running scene, so no
 * pointer is kept between calls. Without a window, the item and slider lookups give null, which
 * tapCentre() reports as false.
 */
#include "SettingsWindow.h"

#include <functional>

#include "scenes/CSceneSettings.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Director.h"
#include "engine/Slider.h"
#include "zidoda/MobLayout.h"

namespace settingstest {

namespace {

// Checks a node before its children, depth first, so the first match in child order wins.
engine::Node* findUnder(engine::Node* node, const std::function<bool(engine::Node*)>& pred) {
  if (!node) return nullptr;
  if (pred(node)) return node;
  for (engine::Node* child : node->getChildren())
    if (engine::Node* hit = findUnder(child, pred)) return hit;
  return nullptr;
}

}  // namespace

CSceneSettings* openWindow() {
  return static_cast<CSceneSettings*>(findUnder(engine::Director::get().getRunningScene(), [](engine::Node* n) {
    return dynamic_cast<CSceneSettings*>(n) != nullptr;
  }));
}

engine::MenuItem* windowItem(int tag) {
  return static_cast<engine::MenuItem*>(findUnder(openWindow(), [tag](engine::Node* n) {
    return dynamic_cast<engine::MenuItem*>(n) && n->getTag() == tag;
  }));
}

engine::Slider* windowSlider(int tag) {
  CSceneSettings* window = openWindow();
  // Unlike windowItem(), this sees only direct children of the window.
  return window ? dynamic_cast<engine::Slider*>(window->getChildByTag(tag)) : nullptr;
}

bool tapCentre(testsupport::Harness& harness, engine::Node* node) {
  if (!node) return false;
  const engine::Size size = node->getContentSize();
  const engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  harness.down(0, centre);
  harness.up(0, centre);
  return true;
}

engine::Vec2 designPosition(const engine::Node* node) {
  using namespace ZidOda;
  const engine::Vec2 p = node->getPosition();
  // Flips y before undoing the scale: with height 960 and scale 1, a node at y 680 gives 280.
  return engine::Vec2(p.x / g_fPosScaleX, (static_cast<float>(g_nHeight) - p.y) / g_fPosScaleY);
}

std::string savePath(const testsupport::Harness& harness) { return harness.writableDir() + "/pogwump.dat"; }

std::string backupPath(const testsupport::Harness& harness) {
  return harness.writableDir() + "/backup_pogwump.dat";
}

}  // namespace settingstest
