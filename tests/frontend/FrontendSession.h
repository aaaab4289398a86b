#pragma once
// The module booted headless on the generated placeholder content (and the source
// tree's level files), with helpers to reach the front-end scenes and press their
// buttons through the real touch dispatcher.
#include <memory>

#include "support/Harness.h"

class CSceneBasePreload;
class CSceneMenu;

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

namespace frontendtest {

constexpr float kMenuFrame = 1.0f / 30;

class FrontendSession {
 public:
  // Boots at the given window size; the loading scene is the running scene.
  explicit FrontendSession(int winW = 768, int winH = 1024);
  ~FrontendSession();

  testsupport::Harness& harness() { return *harness_; }

  // The running scene's layer, when it is of that class.
  CSceneBasePreload* preload() const;
  CSceneMenu* menu() const;
  // The running scene's first child (the scene's layer), or null.
  static engine::Node* runningLayer();

  // Replaces the loading scene by a new menu and runs frames until it is idle.
  CSceneMenu* openMenu();
  // Frames of the menu's clamp until the menu is in `state`; false after maxSeconds.
  bool runUntilMenuState(int state, float maxSeconds = 3.0f);

  // The menu item with this tag under the running scene (popup items first, since
  // they are the newest), or null.
  engine::MenuItem* item(int tag) const;
  // Touches the item's centre and lifts the finger there; false without such item.
  bool tapItem(int tag);

 private:
  std::unique_ptr<testsupport::Harness> harness_;
};

}  // namespace frontendtest
