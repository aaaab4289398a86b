/*
 * Boots the game at one level, steps it by hand and takes it down again, and finds the story level
 * with the largest queue. The constructor sets up files, sound and random seeds before it starts
 * the module and then the level; the destructor undoes this in an order that keeps objects alive
 * while they are used. The engine objects are process-wide and get reset for each run, so runs
 * must follow one another, not overlap.
 */
#include "support/GameRun.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "scenes/CSceneGame.h"
#include "devtools/CDirectStart.h"
#include "globals/Globals.h"
#include "play/LevelData.h"
#include "app/NativeEntry.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ProcessState.h"
#include "zidoda/MobRandom.h"

namespace bench {

namespace {

constexpr int kStoryLevels = 50;
constexpr int kQueueCapacity = 512;

void UseGameContent() {
  engine::FileUtils::instance().setResourceRoots({POGWUMP_SOURCE_ROOT, POGWUMP_GENERATED_ASSET_ROOT});
}

// Every cache emptied, so each run loads its level as a fresh process would.
engine::RenderBackend* Fresh(engine::RenderBackend* renderer) {
  // Called while host_ is being initialized, so the reset comes before the host is built.
  engine::resetEngineObjects();
  return renderer;
}

}  // namespace

Documents::Documents() {
  // mkdtemp writes the final name into this array, so it cannot be a string literal pointer.
  char pattern[] = "/tmp/pogwump_bench_XXXXXX";
  const char* made = mkdtemp(pattern);
  path_ = made ? std::string(made) + "/" : std::string("/tmp/");
}

Documents::~Documents() {
  std::error_code ignored;
  // The fallback is the shared /tmp/ and must not be deleted. The error code keeps a failed
  // removal from throwing out of the destructor.
  if (path_ != "/tmp/") std::filesystem::remove_all(path_, ignored);
}

GameRun::GameRun(int mode, int levelIndex, engine::RenderBackend* renderer, int width, int height,
                 engine::AudioBackend* audio)
    : host_(Fresh(renderer)) {
  UseGameContent();
  engine::FileUtils::instance().setWritablePath(documents_.path());
  engine::AudioEngine::instance().setBackend(audio ? audio : &audio_);
  PogwumpNativeInit(width, height);
  // A fixed seed makes the drand48 family of generators start the same way in each run.
  srand48(20261223);
  MobRandInit();
  CDirectStart::RunLevel(static_cast<eGameMode>(mode), levelIndex);
  // Over a first scene the switch happens in a frame.
  if (!CAutoPlayer::FindGameScene()) host_.step(0);
}

GameRun::~GameRun() {
  // The player goes before the game shuts down. The sound backend is detached last because audio_
  // is destroyed right after this body.
  player_.reset();
  PogwumpNativeShutdown();
  engine::Director::reset();
  engine::AudioEngine::instance().setBackend(nullptr);
}

int GameRun::state() const {
  const CSceneGame* game = CAutoPlayer::FindGameScene();
  return game ? game->GetState() : -1;
}

void GameRun::play(const SAutoPlayerConfig& config) {
  player_ = std::make_unique<CAutoPlayer>(config);
  player_->Start();
}

bool GameRun::runToState(int wanted, float maxSeconds) {
  for (float t = 0; t < maxSeconds; t += kFrame) {
    // Checked before stepping, so a scene already in the wanted state is not advanced.
    if (state() == wanted) return true;
    step();
  }
  return state() == wanted;
}

SAutoPlayerConfig SlowPlayer() {
  SAutoPlayerConfig config;
  config.fReactionDelay = 1.5f;
  config.nSeed = 7;
  return config;
}

int MostQueuedStoryLevel(int* queued) {
  UseGameContent();
  // The level files' folder, which a framework start would otherwise name first.
  FillAssetDirectories();
  int best = 0, most = -1;
  for (int index = 0; index < kStoryLevels; ++index) {
    SLevelData* level = LoadLevelData(GetLevelFileNumber(eGameModeStory, index));
    if (!level) continue;
    int count = 0;
    // A negative wave count adds nothing instead of lowering the sum.
    for (int w = 0; w < level->m_nWaves; ++w) count += std::max(0, level->m_pWaves[w].m_nCount);
    ReleaseLevelData(level);
    // Capped before comparing: levels with 600 and 700 zibbles both count as 512, and the earlier
    // one wins.
    count = std::min(count, kQueueCapacity);
    if (count > most) {  // the first of equals: ties go to the earlier level
      most = count;
      best = index;
    }
  }
  // If no level could be loaded, this is -1 and the returned index is 0.
  if (queued) *queued = most;
  return best;
}

}  // namespace bench
