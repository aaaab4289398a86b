// The "busiest" recording (render/Recordings.h).
#include "devtools/CAutoPlayer.h"
#include "devtools/CDirectStart.h"
#include "items/CPowerUpManager.h"
#include "play/CDecalManager.h"
#include "play/CZibbleManager.h"
#include "render/Recordings.h"
#include "render/RecordingRun.h"
#include "scenes/CSceneGame.h"

namespace renderbench {

namespace {

constexpr float kFrame = 1.0f / 60;

// Fills the zibble list to capacity, every decal slot, and starts the items that
// need no drag, spread over the field.
void crowd(int widthPx, int heightPx) {
  CZibbleManager* zibbles = CZibbleManager::GetManager();
  // Queued zibbles count as well as listed ones, so the total stops at kMaxZibbles. With no room
  // left the loop does not run.
  const int room = CZibbleManager::kMaxZibbles - zibbles->GetZibbleCount() - zibbles->GetQueuedCount();
  for (int i = 0; i < room; ++i)
    zibbles->QueueZibble(static_cast<eZibbleType>(i % eZibbleLaserShot), float(i % 60) * 0.05f);
  // One decal of each kind but the spray's (a stroke), then the crushed zibbles'
  // splats that a busy level leaves most of.
  CDecalManager* decals = CDecalManager::GetManager();
  for (int i = 0; i < CDecalManager::kMaxLive; ++i) {
    // Multiplying by 97 and 131 scatters the decals repeatably without random numbers. At 576 x
    // 768, i = 10 gives x = 970 % 576 = 394 and y = 96 + 1310 % 576 = 254; y stays within 96 to
    // 671.
    const engine::Vec2 at(float((i * 97) % widthPx), float(heightPx / 8 + (i * 131) % (heightPx * 3 / 4)));
    // Indices below eDecalBugSpray are used directly as types; after that, odd ones become blood
    // splats and even ones ground splats.
    const int type = i < eDecalBugSpray ? i : (i % 2 ? eDecalBloodSplat : eDecalGroundSplat);
    decals->AddToQueue(static_cast<eDecalType>(type), at, at, 1.0f, float(i * 29 % 360));
  }
}

int startItems(int widthPx, int heightPx) {
  // Those that crush nothing, so the field stays full.
  const ePowerUpType items[] = {ePowerUpGum, ePowerUpCamera, ePowerUpFan, ePowerUpHealth1};
  CPowerUpManager* manager = CPowerUpManager::GetManager();
  int started = 0;
  for (int i = 0; i < 4; ++i) {
    const engine::Vec2 at(float(widthPx * (i + 1) / 5), float(heightPx / 2));
    started += manager->ActivatePowerUp(items[i], at) ? 1 : 0;
  }
  return started;
}

// The director's fade quad over everything, half way.
RecordedCall fadeQuad(int widthPx, int heightPx) {
  const engine::Rgba shade(0, 0, 0, 128);
  const float w = float(widthPx), h = float(heightPx);
  return RecordedCall{RecordedCall::Quad, engine::kNoTexture,
                      {{{0, 0}, {0, 1}, shade}, {{w, 0}, {1, 1}, shade}, {{w, h}, {1, 0}, shade}, {{0, h}, {0, 0}, shade}},
                      0, 0, 0, 0};
}

}  // namespace

RecordedFrame recordBusiestFrame(int widthPx, int heightPx) {
  RecordingRun run(widthPx, heightPx);
  CDirectStart::RunLevel(eGameModeStory, CSceneGame::kBossLevelIndex);
  // A player who closes the popups and never taps: nothing on the field dies.
  SAutoPlayerConfig idle;
  idle.fReactionDelay = 1e9f;
  CAutoPlayer player(idle);
  player.Start();
  run.harness().runUntil([] { return gameState() == CSceneGame::kStateIdle; }, 30.0f);
  crowd(widthPx, heightPx);
  for (float t = 0; t < 6.0f; t += kFrame) run.stepAtFullHealth();
  const int items = startItems(widthPx, heightPx);
  for (int i = 0; i < 20; ++i) run.stepAtFullHealth();
  player.Stop();

  RecordedFrame out = run.frame(run.recorder().lastFrame(), run.recorder().liveTextures());
  out.calls.push_back(fadeQuad(widthPx, heightPx));
  out.counts = {{"listed", CZibbleManager::GetManager()->GetZibbleCount()},
                {"zibbles", aliveZibbles([](const CZibble&) { return true; })},
                {"decals", CDecalManager::GetManager()->GetLiveCount()},
                {"items", items}};
  return out;
}

}  // namespace renderbench
