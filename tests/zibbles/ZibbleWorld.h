#pragma once
// The play field for zibbles, every creature atlas written as a real file (12
// frames each) under a temp resource root.
#include <gtest/gtest.h>

#include "play/CZibble.h"
#include "play/CZibbleManager.h"
#include "engine/Types.h"
#include "support/PlayfieldWorld.h"

namespace zibbletest {

constexpr float kDt = testsupport::PlayfieldWorld::kDt;
constexpr float kScale = testsupport::PlayfieldWorld::kScale;
constexpr int kAtlasFrames = 12;

class ZibbleWorld : public testsupport::PlayfieldWorld {
 protected:
  ZibbleWorld();

  // A listed zibble on the play layer, started.
  CZibble* Spawn(eZibbleType type, float delay = 0);
  // Spawned and run until it moves on the field (state 12).
  CZibble* SpawnMoving(eZibbleType type);
  // A walker standing stunned (it does not move for 7 s) at a design point.
  CZibble* StunnedAt(eZibbleType type, engine::Vec2 design);

  // The screen point (y measured down) of the zibble's visible animation.
  static engine::Vec2 TouchOn(const CZibble* zibble);
  int CountListed(eZibbleType type) const;
};

}  // namespace zibbletest
