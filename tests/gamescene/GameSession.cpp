#include "GameSession.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "devtools/CDirectStart.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "zidoda/MobRandom.h"

namespace gametest {

namespace {

testsupport::HarnessConfig configWithAssets(const std::string& writableDir) {
  testsupport::HarnessConfig config;
  config.resourceRoot = POGWUMP_GENERATED_ASSET_ROOT;
  config.writableDir = writableDir;
  return config;
}

}  // namespace

GameSession::GameSession(eGameMode mode, int levelIndex, const std::string& writableDir)
    : harness_(std::make_unique<testsupport::Harness>(configWithAssets(writableDir))) {
  // The real level files hide nothing else: generated content has no level_data.
  engine::FileUtils::instance().setResourceRoots({POGWUMP_SOURCE_ROOT, POGWUMP_GENERATED_ASSET_ROOT});
  harness_->boot();
  // The game's own random numbers, seeded: the same test plays the same game.
  srand48(20261223);
  MobRandInit();
  // A zibble's noise draws on them too, and whether it may sound hangs on the wall
  // clock (one noise in ten seconds). With the last noise "in the future" (the
  // clock went back) every noise sounds, so the game does not depend on how fast
  // the test runs.
  g_nLastZibbleSoundTime = std::numeric_limits<uint32_t>::max();
  CDirectStart::RunLevel(mode, levelIndex);
  // Over the first scene the switch happens in a frame.
  if (!game()) harness_->step(0);
}

GameSession::~GameSession() {
  player_.reset();
  harness_.reset();
}

CSceneGame* GameSession::game() const { return CAutoPlayer::FindGameScene(); }

int GameSession::state() const {
  const CSceneGame* scene = game();
  return scene ? scene->GetState() : -1;
}

void GameSession::step(float dt) {
  const int before = state();
  if (handled_.empty() || handled_.back() != before) handled_.push_back(before);
  if (!player_ || !player_->IsPlaying()) CAutoPlayer::ClosePopup();
  harness_->step(dt);
}

bool GameSession::runUntil(const std::function<bool()>& pred, float maxSeconds, float dt) {
  float spent = 0;
  while (!pred()) {
    if (spent >= maxSeconds) return false;
    step(dt);
    spent += dt;
  }
  return true;
}

std::vector<int> GameSession::handledStates() const { return handled_; }

CAutoPlayer& GameSession::play(const SAutoPlayerConfig& config) {
  player_ = std::make_unique<CAutoPlayer>(config);
  player_->Start();
  return *player_;
}

void GameSession::stopPlaying() {
  if (player_) player_->Stop();
}

}  // namespace gametest
