#pragma once
// The play field with items: the generated placeholder assets, the item manager
// set up for a level beside the zibble manager and updated after it each frame,
// and the sound table over recorded audio.
#include <gtest/gtest.h>

#include <string>

#include "items/CPowerUp.h"
#include "items/CPowerUpManager.h"
#include "play/CZibble.h"
#include "engine/Types.h"
#include "support/PlayfieldWorld.h"

namespace itemtest {

constexpr float kDt = testsupport::PlayfieldWorld::kDt;
constexpr float kScale = testsupport::PlayfieldWorld::kScale;
constexpr int kWidth = testsupport::PlayfieldWorld::kWidth;
constexpr int kHeight = testsupport::PlayfieldWorld::kHeight;

// S(c) on either axis of this screen, and the engine point of a design point.
float S(float c);
engine::Vec2 Design(float x, float y);

// The engine, layout and game globals of the fixture, without the play field.
void SetUpScreen();

class ItemWorld : public testsupport::PlayfieldWorld {
 public:
  ItemWorld();
  void SetUp() override;
  void TearDown() override;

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

  CPowerUpManager* items = nullptr;

 protected:
  void UpdateField(float dt) override;
};

}  // namespace itemtest
