/*
 * Boots the game a recording plays in, takes it down again, and packs recorded calls into a frame.
 * The director, the globals and the random sources belong to the whole process, so two runs must
 * not overlap, and the order of steps in the constructor and destructor matters.
 */
#include "render/RecordingRun.h"

#include <cstdlib>

#include "app/ProcessState.h"
#include "devtools/CAutoPlayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "globals/Globals.h"
#include "play/CZibble.h"
#include "play/CZibbleManager.h"
#include "scenes/CSceneGame.h"
#include "zidoda/MobRandom.h"

namespace renderbench {

int gameState() {
  const CSceneGame* game = CAutoPlayer::FindGameScene();
  return game ? game->GetState() : -1;
}

int aliveZibbles(bool (*is)(const CZibble&)) {
  const CZibbleManager* zibbles = CZibbleManager::GetManager();
  int n = 0;
  for (int i = 0; i < zibbles->GetZibbleCount(); ++i) {
    const CZibble* zibble = zibbles->GetZibble(i);
    // `is` is asked only about living zibbles.
    n += zibble->IsAlive() && is(*zibble) ? 1 : 0;
  }
  return n;
}

RecordingRun::RecordingRun(int widthPx, int heightPx) : width_(widthPx), height_(heightPx) {
  // The game's globals as at the program's start: a frame is the same whichever
  // recording ran before it in this process.
  ResetProcessState();
  testsupport::HarnessConfig config;
  config.winW = widthPx;
  config.winH = heightPx;
  config.resourceRoot = POGWUMP_GENERATED_ASSET_ROOT;
  harness_ = std::make_unique<testsupport::Harness>(config);
  // The level files come from the source tree; the generated content has none.
  engine::FileUtils::instance().setResourceRoots({POGWUMP_SOURCE_ROOT, POGWUMP_GENERATED_ASSET_ROOT});
  harness_->boot();
  engine::Director::get().setRenderBackend(&recorder_);
  // srand48 replaces the generator's whole state, so numbers drawn from it during boot() do not
  // shift the recording's.
  srand48(20261225);
  MobRandInit();
}

RecordingRun::~RecordingRun() {
  // The director was given the address of recorder_, which ends with this object, so it is
  // detached first.
  engine::Director::get().setRenderBackend(nullptr);
  harness_.reset();
  ResetProcessState();
}

void RecordingRun::stepAtFullHealth() {
  // Refilled before the step, so damage adds up over one step at most.
  g_nHealthLeft = CSceneGame::kFullHealth;
  harness_->step();
}

RecordedFrame RecordingRun::frame(std::vector<RecordedCall> calls, const std::set<engine::TextureId>& textures) const {
  RecordedFrame out;
  out.width = width_;
  out.height = height_;
  out.textures = recorder_.texturesFor(textures);
  out.calls = std::move(calls);
  return out;
}

}  // namespace renderbench
