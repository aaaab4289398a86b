#pragma once
// A decal manager over real image files in a temp resource root, a play layer
// inside a parent node (the scene), a seeded random source and a known screen
// layout: 576 x 768 points, so content and position factors are 0.75.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "play/CDecalManager.h"
#include "engine/internal/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobRandom.h"

namespace decaltest {

constexpr float kScale = 0.75f;
constexpr float kDt = 1.0f / 30;

inline const char* const kFiles[CDecalManager::kNumTypes] = {
    "decal_ground_splat.png", "decal_blood_splat.png", "decal_screen_splat.png",
    "decal_knife_slash.png",  "decal_saucer_zip_trail.png", "items/decal_mallet.png",
    "items/decal_shoe.png",   "decal_bug_spray.png",
};

inline bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class DecalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::snprintf(ZidOda::g_szAppImageResDir, sizeof(ZidOda::g_szAppImageResDir), "assets/images/hi");
    engine::FileUtils::instance().setResourceRoots({dir.path()});
    for (int type = 0; type < CDecalManager::kNumTypes; ++type) {
      if (type != missingType) {
        testsupport::writePng(dir, std::string("assets/images/hi/") + kFiles[type], 8 + type, 4);
      }
    }
    ZidOda::g_nWidth = ZidOda::g_nContentWidth = 576;
    ZidOda::g_nHeight = ZidOda::g_nContentHeight = 768;
    ZidOda::g_fContentScaleX = ZidOda::g_fContentScaleY = kScale;
    ZidOda::g_fPosScaleX = ZidOda::g_fPosScaleY = kScale;
    srand48(7);
    MobRandInit();

    engine::Director::get();  // the running game always has one
    scene = engine::Node::create();
    scene->retain();
    layer = engine::Node::create();
    scene->addChild(layer, 101);
    manager = std::make_unique<CDecalManager>();
    manager->Init(layer);
  }
  void TearDown() override {
    manager.reset();
    scene->release();
    // What the frame would have let go of (the scene and the decals below it).
    engine::AutoreleasePool::get().drain();
    engine::FileUtils::instance().reset();
  }

  bool Add(eDecalType type, engine::Vec2 at = {100, 200}, float size = 1, float angle = 0,
           engine::Vec2 second = {}) {
    return manager->AddToQueue(type, at, second, size, angle);
  }

  // The decal sprites under a node, in drawing order.
  static std::vector<engine::Sprite*> Decals(engine::Node* node) {
    std::vector<engine::Sprite*> out;
    for (engine::Node* child : node->getChildren()) {
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) out.push_back(sprite);
    }
    return out;
  }
  static int TypeOf(const engine::Sprite* sprite) {
    for (int type = 0; type < CDecalManager::kNumTypes; ++type) {
      if (EndsWith(sprite->getTexture()->getKey(), kFiles[type])) return type;
    }
    return -1;
  }
  std::vector<engine::Sprite*> AllDecals() const {
    std::vector<engine::Sprite*> out = Decals(layer);
    for (engine::Sprite* sprite : Decals(scene)) out.push_back(sprite);
    return out;
  }

  int missingType = -1;  // set before SetUp runs to leave one image out
  testsupport::TempDir dir;
  engine::Node* scene = nullptr;
  engine::Node* layer = nullptr;
  std::unique_ptr<CDecalManager> manager;
};

}  // namespace decaltest
