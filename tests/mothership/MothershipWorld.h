#pragma once
// The boss battle on the play field: every mothership picture and the saucer and
// laser-shot atlases as real files under a temp resource root, a receiver
// underneath that counts the touches the ship lets through, and recorded sound.
#include <gtest/gtest.h>

#include <string>

#include "boss/CMothership.h"
#include "play/ZibbleTable.h"
#include "engine/Types.h"
#include "support/PlayfieldWorld.h"

namespace engine {
class Layer;
class Scene;
}  // namespace engine

namespace mothershiptest {

constexpr float kDt = testsupport::PlayfieldWorld::kDt;
constexpr float kScale = testsupport::PlayfieldWorld::kScale;
constexpr int kWidth = testsupport::PlayfieldWorld::kWidth;
constexpr int kHeight = testsupport::PlayfieldWorld::kHeight;
constexpr int kBlastFrames = 10;
constexpr int kGunFrames = 6;

class MothershipWorld : public testsupport::PlayfieldWorld {
 protected:
  // missing: an asset path (or, with "frame:", a frame of "mothership.plist") left out.
  explicit MothershipWorld(const std::string& missing = {});
  void SetUp() override;

  // g_nMothershipStage 6, CMothership::scene() laid over the play field at z 1000;
  // the ship, or null when it could not be made.
  CMothership* Launch();
  // Launched and flown in: the first frame of the battle has run.
  CMothership* LaunchIntoBattle();
  // Takes the boss scene off the screen.
  void Remove();

  // A tap at a screen point with y measured down from the top.
  void TapScreen(engine::Vec2 down);
  // A tap at the centre of a part's touch area (0-2 a door, 3 the gun).
  void TapPart(int part);
  // Times sound n of the table was played since the last ClearSounds.
  int SoundCount(int n) const;
  void ClearSounds();

  int CountChildren(eZibbleType type) const;

  engine::Layer* below = nullptr;      // stands for the game scene's own touch handling
  engine::Scene* bossScene = nullptr;
  CMothership* ship = nullptr;
  int touchesBelow = 0;
};

}  // namespace mothershiptest
