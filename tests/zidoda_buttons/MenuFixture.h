#pragma once
// A running scene on a fresh engine, button images and fonts written as real files,
// and a target object that records its callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "support/Fixtures.h"
#include "support/Harness.h"
#include "zidoda/CMobButton.h"

struct Recorder : engine::Object {
  std::vector<engine::Object*> taps;
  std::vector<engine::Object*> holds;
  void onTap(engine::Object* sender) { taps.push_back(sender); }
  void onHold(engine::Object* sender) { holds.push_back(sender); }
};

class MenuFixture : public ::testing::Test {
 protected:
  static constexpr const char* kNormal = "assets/images/hi/btn_up.png";
  static constexpr const char* kSelected = "assets/images/hi/btn_down.png";
  static constexpr const char* kDisabled = "assets/images/hi/btn_off.png";

  MenuFixture() : h(config(dir)) {}

  void SetUp() override {
    for (const char* image : {kNormal, kSelected, kDisabled}) testsupport::writePng(dir, image, 100, 40);
    scene = engine::Scene::create();
    engine::Director::get().runWithScene(scene);
  }

  // A 100 x 40 button centred on (x, y) in engine space, tapping to rec.onTap.
  CMobButton* button(float x, float y) {
    CMobButton* b = CMobButton::createWithFile(kNormal, kSelected, kDisabled, &rec, engine::selector(&Recorder::onTap));
    EXPECT_NE(b, nullptr);
    if (b) b->setPosition(x, y);
    return b;
  }

  // Adds a menu to the running scene and returns it.
  template <class M>
  M* show(M* menu) {
    EXPECT_NE(menu, nullptr);
    if (menu) scene->addChild(menu, 10);
    return menu;
  }

  void frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) h.step(dt);
  }

  static int highlightedCount(const engine::Menu* menu) {
    int n = 0;
    for (engine::Node* child : menu->getChildren()) {
      auto* item = dynamic_cast<engine::MenuItem*>(child);
      if (item && item->isHighlighted()) ++n;
    }
    return n;
  }

  testsupport::TempDir dir;
  testsupport::Harness h;
  Recorder rec;
  engine::Scene* scene = nullptr;

 private:
  static testsupport::HarnessConfig config(const testsupport::TempDir& root) {
    testsupport::HarnessConfig c;
    c.resourceRoot = root.path();
    return c;
  }
};
