#pragma once
// A play field for zibbles: every creature atlas written as a real file (12
// frames each) under a temp resource root, a running scene with a play layer
// inside a parent node, the zibble manager updated by the layer each frame, a
// seeded random source and a 576 x 768 screen (all layout factors 0.75, so
// design and screen units differ).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CZibble.h"
#include "CZibbleManager.h"
#include "engine/Types.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace zibbletest {

constexpr float kDt = 1.0f / 30;
constexpr float kScale = 0.75f;
constexpr int kAtlasFrames = 12;

class ZibbleWorld : public ::testing::Test {
 protected:
  ZibbleWorld();
  ~ZibbleWorld() override;
  void SetUp() override;
  void TearDown() override;

  void Step(int frames = 1);
  void Run(float seconds);
  // Steps until pred holds; false when maxSeconds pass first.
  bool RunUntil(const std::function<bool()>& pred, float maxSeconds);

  // A listed zibble on the play layer, started.
  CZibble* Spawn(eZibbleType type, float delay = 0);
  // Spawned and run until it moves on the field (state 12).
  CZibble* SpawnMoving(eZibbleType type);
  // A walker standing stunned (it does not move for 7 s) at a design point.
  CZibble* StunnedAt(eZibbleType type, engine::Vec2 design);

  // The screen point (y measured down) of the zibble's visible animation.
  static engine::Vec2 TouchOn(const CZibble* zibble);
  int CountListed(eZibbleType type) const;

  testsupport::TempDir assets;
  std::unique_ptr<testsupport::Harness> harness;
  engine::Scene* scene = nullptr;
  engine::Node* root = nullptr;   // the play layer's parent
  engine::Node* layer = nullptr;
  CZibbleManager* manager = nullptr;
};

}  // namespace zibbletest
