#include "support/CapacityStress.h"

#include "play/CDecalManager.h"
#include "items/CPowerUpManager.h"
#include "scenes/CSceneGame.h"
#include "play/CZibbleManager.h"
#include "globals/Globals.h"
#include "support/GameRun.h"

namespace bench {

namespace {

constexpr int kQueuedTypes = 12;  // every kind but the laser shot

// Fills the queue so that the zibble list reaches its capacity; the new ones
// arrive within the first seconds.
void FillZibbles() {
  CZibbleManager* zibbles = CZibbleManager::GetManager();
  const int room = CZibbleManager::kMaxZibbles - zibbles->GetZibbleCount() - zibbles->GetQueuedCount();
  for (int i = 0; i < room; ++i) {
    const auto type = static_cast<eZibbleType>(i % kQueuedTypes);
    if (zibbles->QueueZibble(type, static_cast<float>(i % 60) * 0.05f) && type != eZibbleSpiked) ++g_nTotalZibbles;
  }
}

void FillDecals(int frame) {
  CDecalManager* decals = CDecalManager::GetManager();
  for (int i = decals->GetQueuedCount(); i < CDecalManager::kMaxQueued; ++i) {
    const int n = frame * 7 + i;
    const engine::Vec2 at(static_cast<float>(40 + n * 37 % 680), static_cast<float>(120 + n * 53 % 800));
    decals->AddToQueue(static_cast<eDecalType>(n % CDecalManager::kNumTypes), at, at, 1.0f, static_cast<float>(n % 360));
  }
}

void UseEveryItem(int frame) {
  CPowerUpManager* items = CPowerUpManager::GetManager();
  for (int type = 0; type < kNumPowerUpTypes; ++type) {
    const engine::Vec2 at(static_cast<float>(100 + (type * 61 + frame) % 560), static_cast<float>(200 + type * 60));
    items->ActivatePowerUp(static_cast<ePowerUpType>(type), at);
  }
}

}  // namespace

FrameLog PlayCapacityStress(GameRun& run, float seconds) {
  run.play(SlowPlayer());
  run.runToState(CSceneGame::kStateIdle, 60.0f);
  FillZibbles();
  // A level that queued this many would have them prepared while loading.
  CZibbleManager::GetManager()->Prepare();
  FrameLog log;
  int frame = 0;
  for (float t = 0; t < seconds && run.state() == CSceneGame::kStateIdle; t += kFrame, ++frame) {
    g_nHealthLeft = CSceneGame::kFullHealth;
    log.record(run, [&] {
      FillDecals(frame);
      UseEveryItem(frame);
      run.step();
    });
  }
  return log;
}

}  // namespace bench
