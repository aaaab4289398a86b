#pragma once
// A scene that hosts CGamePopups the way the game scene does (the scene base's
// popup form, HUD updates counted), on the generated placeholder assets at the
// design size. State 1 counts the level summary and collects every choice.
#include <gtest/gtest.h>

#include <vector>

#include "popups/CGamePopups.h"
#include "popups/CGamePopupsHost.h"
#include "scenes/CSceneBase.h"
#include "globals/Globals.h"
#include "sound/SoundTable.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "support/Harness.h"
#include "zidoda/MobLayout.h"

class CPopupTestScene : public CSceneBase, public CGamePopupsHost {
 public:
  static CPopupTestScene* create() { return CreateLayer<CPopupTestScene>(); }
  bool init() override {
    if (!CSceneBase::init()) return false;
    m_nState = 1;
    return SetStateHandlers<CPopupTestScene>("CPopupTestScene", {1, 1}, {{1, &CPopupTestScene::OnStateRun}});
  }
  void OnStateRun(float dt) {
    popups.UpdateLevelSummary(dt);
    const eGamePopupChoice choice = popups.Poll();
    if (choice != eGamePopupChoice::None) choices.push_back(choice);
  }

  engine::Node* OpenPopupRoot(uint8_t alpha) override { return OpenPopup(alpha); }
  engine::Node* CreatePopupRootAt(int z) override { return CreatePopupRoot(z); }
  void DropPopupRoot(engine::Node* root) override { DropPopup(root); }
  bool IsPopupRootDropping() const override { return IsPopupDropping(); }
  void ReleasePopupDropWhenDone() override { ReleasePopupActionWhenDone(); }
  void ClosePopupRoot(engine::Node*& root) override { ClosePopup(root); }
  void UpdateCoins() override { ++coinUpdates; }
  void UpdateCrystals() override { ++crystalUpdates; }
  void SetSceneButtonsEnabled(bool enabled) override { sceneButtons.push_back(enabled); }

  engine::Node* shade() const { return m_pPopupShade; }

  CGamePopups popups{*this};
  std::vector<eGamePopupChoice> choices;
  std::vector<bool> sceneButtons;
  int coinUpdates = 0;
  int crystalUpdates = 0;
};

class PopupTest : public ::testing::Test {
 protected:
  static testsupport::HarnessConfig assetConfig() {
    testsupport::HarnessConfig config;
    config.resourceRoot = POGWUMP_GENERATED_ASSET_ROOT;
    return config;
  }

  PopupTest() : h_(assetConfig()) {}

  // Boots nothing but the engine: view, layout at the design size, asset folders,
  // the sound table and the host scene.
  void SetUp() override {
    engine::Director::get().createView(768, 1024);
    ZidOda::g_nWidth = ZidOda::g_nContentWidth = 768;
    ZidOda::g_nHeight = ZidOda::g_nContentHeight = 1024;
    ZidOdaSetContentScale(768, 1024);
    FillAssetDirectories();
    BuildSoundTable();
    engine::Scene* scene = engine::Scene::create();
    scene_ = CPopupTestScene::create();
    scene->addChild(scene_);
    engine::Director::get().runWithScene(scene);
    h_.step();
  }

  CGamePopups& popups() { return scene_->popups; }

  // A finger down and up on the middle of the item.
  void tap(engine::Node* item) {
    ASSERT_NE(item, nullptr);
    const engine::Size size = item->getContentSize();
    const engine::Vec2 where = item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    h_.down(0, where);
    h_.up(0, where);
  }

  // The first menu item with the tag under root.
  static engine::MenuItem* button(engine::Node* root, int tag) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
      if (auto* item = dynamic_cast<engine::MenuItem*>(child); item && item->getTag() == tag) return item;
      if (engine::MenuItem* found = button(child, tag)) return found;
    }
    return nullptr;
  }

  void finishDrop() { h_.advance(0.9f); }

  std::vector<eGamePopupChoice> takeChoices() {
    std::vector<eGamePopupChoice> taken;
    taken.swap(scene_->choices);
    return taken;
  }

  testsupport::Harness h_;
  CPopupTestScene* scene_ = nullptr;
};
