// The game scene headless (null renderer, recorded audio), with the real level
// files and the generated placeholder assets:
//  - BM_BusiestFrame: one frame at the busiest moment of the hardest level (the
//    most zibbles alive, with crushes, decals and floating rewards going on), as a
//    fraction of the 16.7 ms frame budget;
//  - BM_AllocationsPerFrame: heap allocations per frame in steady play after the
//    level is queued, counted by the replaced global operator new;
//  - BM_LoadLevel: the load-level states for the busiest level (reading and
//    parsing the level file, caching its atlases, queuing its waves). Textures
//    are read up to their header here; a drawing backend decodes them when they
//    are first drawn, after these states.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "CDecalManager.h"
#include "CSceneGame.h"
#include "CZibble.h"
#include "CZibbleManager.h"
#include "Globals.h"
#include "NativeEntry.h"
#include "devtools/CAutoPlayer.h"
#include "devtools/CDirectStart.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/headless/NullRenderer.h"
#include "engine/headless/RecordingAudio.h"
#include "support/alloc/AllocationCount.h"
#include "zidoda/MobRandom.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kFrameBudgetSeconds = 1.0 / 60;
// The last two story levels have the most zibbles (about 190 each); the last one
// also ends in the boss battle, which plays as a normal level while the battle
// does not exist.
constexpr int kHardestLevelIndex = 49;
constexpr int kBusiestLevelIndex = 48;

// A document directory of its own for each run's save file.
class Documents {
 public:
  Documents() {
    char pattern[] = "/tmp/pogwump_bench_XXXXXX";
    const char* made = mkdtemp(pattern);
    path_ = made ? std::string(made) + "/" : std::string("/tmp/");
  }
  ~Documents() {
    if (path_ != "/tmp/") std::filesystem::remove_all(path_);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A booted module with the game scene at a story level, stepped by hand.
class GameRun {
 public:
  GameRun(int levelIndex, engine::RenderBackend* renderer) : host_(Fresh(renderer)) {
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setResourceRoots({POGWUMP_SOURCE_ROOT, POGWUMP_GENERATED_ASSET_ROOT});
    files.setWritablePath(documents_.path());
    engine::AudioEngine::instance().setBackend(&audio_);
    PogwumpNativeInit(768, 1024);
    srand48(20261223);
    MobRandInit();
    CDirectStart::RunLevel(eGameModeStory, levelIndex);
    // Over a first scene the switch happens in a frame.
    if (!CAutoPlayer::FindGameScene()) host_.step(0);
  }
  ~GameRun() {
    player_.reset();
    PogwumpNativeShutdown();
    engine::Director::reset();
    engine::AudioEngine::instance().setBackend(nullptr);
  }

  void step(float dt = kFrame) { host_.step(dt); }
  int state() const {
    const CSceneGame* game = CAutoPlayer::FindGameScene();
    return game ? game->GetState() : -1;
  }
  void play(const SAutoPlayerConfig& config) {
    player_ = std::make_unique<CAutoPlayer>(config);
    player_->Start();
  }
  // Steps until the scene is in state, at most maxSeconds of game time.
  bool runToState(int wanted, float maxSeconds) {
    for (float t = 0; t < maxSeconds; t += kFrame) {
      if (state() == wanted) return true;
      step();
    }
    return state() == wanted;
  }

 private:
  static engine::RenderBackend* Fresh(engine::RenderBackend* renderer) {
    engine::Director::reset();
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::TextureCache::instance().removeAllTextures();
    engine::FontCache::instance().purge();
    engine::FileUtils::instance().reset();
    return renderer;
  }

  Documents documents_;
  engine::RecordingAudio audio_;
  engine::HeadlessHost host_;
  std::unique_ptr<CAutoPlayer> player_;
};

int AliveZibbles() {
  const CZibbleManager* manager = CZibbleManager::GetManager();
  int alive = 0;
  for (int i = 0; i < manager->GetZibbleCount(); ++i) alive += manager->GetZibble(i)->IsAlive() ? 1 : 0;
  return alive;
}

// How much a frame has to do: zibbles alive, decals shown, reward numbers rising.
int Busyness() {
  CSceneGame* game = CAutoPlayer::FindGameScene();
  return AliveZibbles() + CDecalManager::GetManager()->GetLiveCount() + (game ? game->GetHud().GetNumRewardLabels() : 0);
}

// A slow player lets zibbles pile up and still crushes them all the time; health
// is kept full so the level runs to its end.
SAutoPlayerConfig SlowPlayer() {
  SAutoPlayerConfig config;
  config.fReactionDelay = 1.5f;
  config.nSeed = 7;
  return config;
}

// Game seconds from the start of play to the busiest moment.
float FindBusiestMoment(int levelIndex) {
  engine::NullRenderer renderer;
  GameRun run(levelIndex, &renderer);
  run.play(SlowPlayer());
  run.runToState(CSceneGame::kStateIdle, 30.0f);
  float t = 0, best = 0;
  int most = -1;
  while (run.state() == CSceneGame::kStateIdle && t < 300.0f) {
    g_nHealthLeft = CSceneGame::kFullHealth;
    run.step();
    t += kFrame;
    const int busy = Busyness();
    if (busy > most) {
      most = busy;
      best = t;
    }
  }
  return best;
}

void BM_BusiestFrame(benchmark::State& state) {
  const float busiest = FindBusiestMoment(kHardestLevelIndex);
  engine::NullRenderer renderer;
  GameRun run(kHardestLevelIndex, &renderer);
  run.play(SlowPlayer());
  run.runToState(CSceneGame::kStateIdle, 30.0f);
  for (float t = 0; t < busiest; t += kFrame) {
    g_nHealthLeft = CSceneGame::kFullHealth;
    run.step();
  }
  const int alive = AliveZibbles();
  const int decals = CDecalManager::GetManager()->GetLiveCount();
  const int rewards = CAutoPlayer::FindGameScene()->GetHud().GetNumRewardLabels();

  double seconds = 0;
  for (auto _ : state) {
    g_nHealthLeft = CSceneGame::kFullHealth;
    const auto start = std::chrono::steady_clock::now();
    run.step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double perFrame = seconds / static_cast<double>(state.iterations());
  state.counters["budget_fraction"] = perFrame / kFrameBudgetSeconds;
  state.counters["zibbles_alive"] = alive;
  state.counters["decals"] = decals;
  state.counters["reward_numbers"] = rewards;
  state.counters["at_seconds"] = busiest;
}
// A second of frames from the busiest moment on.
BENCHMARK(BM_BusiestFrame)->Iterations(60)->Unit(benchmark::kMicrosecond);

void BM_AllocationsPerFrame(benchmark::State& state) {
  engine::NullRenderer renderer;
  GameRun run(kHardestLevelIndex, &renderer);
  SAutoPlayerConfig steady;
  steady.fReactionDelay = 0.5f;
  run.play(steady);
  run.runToState(CSceneGame::kStateIdle, 30.0f);
  for (float t = 0; t < 20.0f; t += kFrame) run.step();  // well into the waves

  long allocations = 0, worst = 0, framesWithAllocations = 0;
  for (auto _ : state) {
    g_nHealthLeft = CSceneGame::kFullHealth;
    const std::size_t before = testsupport::AllocationCount();
    run.step();
    const long made = static_cast<long>(testsupport::AllocationCount() - before);
    allocations += made;
    worst = std::max(worst, made);
    framesWithAllocations += made > 0 ? 1 : 0;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["worst_frame"] = static_cast<double>(worst);
  state.counters["frames_allocating"] = static_cast<double>(framesWithAllocations) / frames;
}
// Ten seconds of play.
BENCHMARK(BM_AllocationsPerFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_LoadLevel(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      engine::NullRenderer renderer;
      GameRun run(kBusiestLevelIndex, &renderer);
      state.ResumeTiming();
      while (run.state() == CSceneGame::kStateLoadLevelEnter || run.state() == CSceneGame::kStateLoadLevel)
        run.step();
      state.PauseTiming();
      if (g_nTotalZibbles == 0) state.SkipWithError("the level queued nothing");
    }
    state.ResumeTiming();
  }
  state.counters["zibbles_queued"] = g_nTotalZibbles;
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
