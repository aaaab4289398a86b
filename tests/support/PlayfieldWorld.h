#pragma once
// A running play field built the way the game scene builds one, for the tests of
// what lives on it: a scene whose layer (root) holds the play layer at the game
// scene's zibble-layer z, the zibble manager set up on that layer and updated by
// it each frame, a 576 x 768 screen (every layout factor 0.75, so design and
// screen units differ), the globals of a story level just begun, a seeded random
// source and frames of 1/30 s.
//
// A fixture writes its pictures into assets (or names a ready resource root) in
// its constructor and calls OpenHarness there; SetUp then builds the field.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "play/CZibbleManager.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace testsupport {

class PlayfieldWorld : public ::testing::Test {
 public:
  static constexpr float kDt = 1.0f / 30;
  static constexpr float kScale = 0.75f;
  static constexpr int kWidth = 576;
  static constexpr int kHeight = 768;

  // The screen's layout globals and the asset directories.
  static void SetScreenGlobals();
  // The game globals of a story level just begun, the rewards and the random source.
  static void SetLevelGlobals();

  // The screen and level globals, then the field.
  void SetUp() override;
  // Every zibble off the list.
  void TearDown() override;

  void Step(int frames = 1);
  void Run(float seconds);
  // Steps until pred holds; false when maxSeconds pass first.
  bool RunUntil(const std::function<bool()>& pred, float maxSeconds);

  TempDir assets;
  std::unique_ptr<Harness> harness;
  engine::Scene* scene = nullptr;
  engine::Node* root = nullptr;   // the game scene's layer
  engine::Node* layer = nullptr;  // the play layer
  CZibbleManager* zibbles = nullptr;

 protected:
  // The harness on the screen, with its pictures under resourceRoot (empty: assets).
  void OpenHarness(const std::string& resourceRoot = {});
  // The scene, its root and the play layer, running; the zibble manager on the layer.
  void BuildField();
  // What the play layer updates each frame: the zibble manager.
  virtual void UpdateField(float dt);
};

}  // namespace testsupport
