/*
 * Boots the harness on two resource roots and leads tests to the running scene, its menu and its
 * buttons. Each lookup starts again from the Director, so it follows a scene switch, while
 * pointers fetched earlier may belong to a scene that is gone. Taps go in as touches without
 * running a frame, so a test steps the harness afterwards to see the menu change state.
 */
#include "FrontendSession.h"

#include "scenes/CSceneBasePreload.h"
#include "scenes/CSceneMenu.h"
#include "scenes/SceneClassFactory.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"

namespace frontendtest {

namespace {

testsupport::HarnessConfig configFor(int winW, int winH) {
  testsupport::HarnessConfig config;
  config.winW = winW;
  config.winH = winH;
  config.resourceRoot = POGWUMP_GENERATED_ASSET_ROOT;
  return config;
}

engine::MenuItem* findItem(engine::Node* node, int tag) {
  if (!node) return nullptr;
  const auto& children = node->getChildren();
  // Goes from the last child to the first, and into children before the node itself, so of two
  // items with the same tag the one under the later sibling is found.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (engine::MenuItem* hit = findItem(*it, tag)) return hit;
  }
  auto* item = dynamic_cast<engine::MenuItem*>(node);
  return item && item->getTag() == tag ? item : nullptr;
}

}  // namespace

FrontendSession::FrontendSession(int winW, int winH)
    : harness_(std::make_unique<testsupport::Harness>(configFor(winW, winH))) {
  // Level files from the source tree; generated content has none.
  engine::FileUtils::instance().setResourceRoots({POGWUMP_SOURCE_ROOT, POGWUMP_GENERATED_ASSET_ROOT});
  // Booting comes after the roots are set, so the start-up already finds files in both.
  harness_->boot();
}

FrontendSession::~FrontendSession() = default;

engine::Node* FrontendSession::runningLayer() {
  engine::Scene* scene = engine::Director::get().getRunningScene();
  if (!scene || scene->getChildren().empty()) return nullptr;
  return scene->getChildren().front();
}

CSceneBasePreload* FrontendSession::preload() const { return dynamic_cast<CSceneBasePreload*>(runningLayer()); }

CSceneMenu* FrontendSession::menu() const { return dynamic_cast<CSceneMenu*>(runningLayer()); }

CSceneMenu* FrontendSession::openMenu() {
  // Through the factory, the way the other scenes return to the menu.
  engine::Director::get().replaceScene(SceneClassFactory(eSceneMenu));
  harness_->step(kMenuFrame);  // the switch
  runUntilMenuState(CSceneMenu::kStateIdle);
  return menu();
}

bool FrontendSession::runUntilMenuState(int state, float maxSeconds) {
  return harness_->runUntil(
      [&] {
        // Looked up on every frame, since the menu may not be running yet or may have been
        // replaced.
        CSceneMenu* m = menu();
        return m && m->GetState() == state;
      },
      maxSeconds, kMenuFrame);
}

engine::MenuItem* FrontendSession::item(int tag) const {
  return findItem(engine::Director::get().getRunningScene(), tag);
}

bool FrontendSession::tapItem(int tag) {
  engine::MenuItem* target = item(tag);
  if (!target) return false;
  const engine::Size size = target->getContentSize();
  const engine::Vec2 centre = target->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  harness_->down(0, centre);
  harness_->up(0, centre);
  // Says only that the item was found and touched: a tap that is ignored during a slide-in returns
  // true as well.
  return true;
}

}  // namespace frontendtest
