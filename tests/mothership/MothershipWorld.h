#pragma once
// The boss battle on a running scene: every mothership picture and the saucer and
// laser-shot atlases as real files under a temp resource root, a play layer whose
// zibble manager updates first each frame, a receiver underneath that counts the
// touches the ship lets through, recorded sound, a seeded random source and a
// 576 x 768 screen (all layout factors 0.75, so design and screen units differ).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "CMothership.h"
#include "ZibbleTable.h"
#include "engine/Types.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace engine {
class Layer;
class Node;
class Scene;
}  // namespace engine

namespace mothershiptest {

constexpr float kDt = 1.0f / 30;
constexpr float kScale = 0.75f;
constexpr int kWidth = 576;
constexpr int kHeight = 768;
constexpr int kBlastFrames = 10;
constexpr int kGunFrames = 6;

class MothershipWorld : public ::testing::Test {
 protected:
  // missing: an asset path (or, with "frame:", a frame of "mothership.plist") left out.
  explicit MothershipWorld(const std::string& missing = {});
  ~MothershipWorld() override;
  void SetUp() override;
  void TearDown() override;

  // g_nMothershipStage 6, CMothership::scene() laid over the play field at z 1000;
  // the ship, or null when it could not be made.
  CMothership* Launch();
  // Launched and flown in: the first frame of the battle has run.
  CMothership* LaunchIntoBattle();
  // Takes the boss scene off the screen.
  void Remove();

  void Step(int frames = 1);
  void Run(float seconds);
  // Steps until pred holds; false when maxSeconds pass first.
  bool RunUntil(const std::function<bool()>& pred, float maxSeconds);

  // A tap at a screen point with y measured down from the top.
  void TapScreen(engine::Vec2 down);
  // A tap at the centre of a part's touch area (0-2 a door, 3 the gun).
  void TapPart(int part);
  // Times sound n of the table was played since the last ClearSounds.
  int SoundCount(int n) const;
  void ClearSounds();

  int CountChildren(eZibbleType type) const;

  testsupport::TempDir assets;
  std::unique_ptr<testsupport::Harness> harness;
  engine::Scene* scene = nullptr;
  engine::Node* layer = nullptr;       // the play layer
  engine::Layer* below = nullptr;      // stands for the game scene's own touch handling
  engine::Scene* bossScene = nullptr;
  CMothership* ship = nullptr;
  int touchesBelow = 0;
};

}  // namespace mothershiptest
