#pragma once
// A play field with items: the generated placeholder assets, a running scene
// with the play layer inside a root node (the game scene's shape), the zibble and
// item managers set up for a level and updated in the game's order each frame,
// the sound table over recorded audio, a seeded random source and a 576 x 768
// screen (every layout factor 0.75, so design and screen units differ).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "CPowerUp.h"
#include "CPowerUpManager.h"
#include "CZibble.h"
#include "CZibbleManager.h"
#include "engine/Types.h"
#include "support/Harness.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace itemtest {

constexpr float kDt = 1.0f / 30;
constexpr float kScale = 0.75f;
constexpr int kWidth = 576;
constexpr int kHeight = 768;

// S(c) on either axis of this screen, and the engine point of a design point.
float S(float c);
engine::Vec2 Design(float x, float y);

// The engine, layout and game globals of the fixture, without the play field.
void SetUpScreen();

class ItemWorld : public ::testing::Test {
 public:
  ItemWorld();
  ~ItemWorld() override;
  void SetUp() override;
  void TearDown() override;

  void Step(int frames = 1);
  void Run(float seconds);
  bool RunUntil(const std::function<bool()>& pred, float maxSeconds);

  // Drops the item as a purchase does, then lets play resume (the item's clock
  // and effects run from the next frame). Null when the manager refused it.
  CPowerUp* Drop(ePowerUpType type, engine::Vec2 where = Design(384, 600));
  // The first pooled item of the type not on the field.
  CPowerUp* FirstFree(ePowerUpType type) const;
  // A listed zibble, run until it moves on the field, then put at a design point.
  CZibble* MovingAt(eZibbleType type, engine::Vec2 design);
  // A looping effect of the sound file is playing.
  bool IsLooping(const std::string& file) const;
  int Played(const std::string& file) const { return harness->audio().playCount(file); }

  std::unique_ptr<testsupport::Harness> harness;
  engine::Scene* scene = nullptr;
  engine::Node* root = nullptr;   // the game scene's layer
  engine::Node* layer = nullptr;  // the play layer
  CZibbleManager* zibbles = nullptr;
  CPowerUpManager* items = nullptr;
};

}  // namespace itemtest
