// The game scene headless (recorded audio), with the real level files and the
// generated placeholder assets, every figure a fraction of the 16.7 ms budget:
//  - BM_WholeLevel: every frame of the last story level from the end of loading
//    to its summary, the first frame of play and the boss battle's start
//    included: worst frame, 99th percentile and mean, allocations per frame
//    (maximum, mean, and maximum over steady frames: play after its first
//    second), and what the costliest frame was doing (the label). Frames are
//    timed by the wall clock (worst_budget, p99_budget, mean_budget) and by
//    this thread's CPU time (worst_cpu_budget, p99_cpu_budget): on a busy
//    machine a frame the scheduler interrupted shows in the first, not in the
//    second, which is what the frame itself costs (headless, all its work is
//    on this thread);
//  - BM_CapacityStress: a level with the zibble list full, every decal pool in
//    use and every item active, the same figures;
//  - BM_SurvivalAllocations: two minutes of Survival, allocations per frame;
//  - BM_LoadLevel: the loading states of the level that queues the most, with a
//    backend that wants pixels, so images are decoded as on a screen: the
//    whole load, its number of frames and the costliest of them.
// The player taps all through (taps go through the touch dispatcher, crushes
// play sounds); health is kept full so a level runs to its end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "scenes/CSceneGame.h"
#include "globals/Globals.h"
#include "engine/headless/NullRenderer.h"
#include "support/CapacityStress.h"
#include "support/DecodingRenderer.h"
#include "support/FrameLog.h"
#include "support/GameRun.h"

namespace {

using bench::FrameSummary;
using bench::GameRun;

constexpr int kLastStoryLevelIndex = 49;
constexpr float kWholeLevelSeconds = 600.0f;
constexpr float kSurvivalSeconds = 120.0f;

void Report(benchmark::State& state, const bench::FrameLog& log) {
  const FrameSummary s = log.summarize();
  state.counters["frames"] = static_cast<double>(s.frames);
  state.counters["worst_budget"] = s.worst / bench::kFrameBudgetSeconds;
  state.counters["p99_budget"] = s.p99 / bench::kFrameBudgetSeconds;
  state.counters["mean_budget"] = s.mean / bench::kFrameBudgetSeconds;
  state.counters["worst_cpu_budget"] = s.worstCpu / bench::kFrameBudgetSeconds;
  state.counters["p99_cpu_budget"] = s.p99Cpu / bench::kFrameBudgetSeconds;
  state.counters["allocs_max"] = static_cast<double>(s.worstAllocations);
  state.counters["allocs_mean"] = s.meanAllocations;
  state.counters["steady_allocs_max"] = static_cast<double>(s.steadyWorstAllocations);
  state.SetLabel("costliest: " + s.cause);
}

// One fresh run of the level, played by `play`.
template <typename Play>
void ReportRun(benchmark::State& state, int mode, int levelIndex, Play play) {
  engine::NullRenderer renderer;
  GameRun run(mode, levelIndex, &renderer);
  const bench::FrameLog log = play(run);
  state.SetIterationTime(log.summarize().worstCpu);
  Report(state, log);
}

void BM_WholeLevel(benchmark::State& state) {
  for (auto _ : state) {
    ReportRun(state, eGameModeStory, kLastStoryLevelIndex, [](GameRun& run) {
      run.play(bench::SlowPlayer());
      return bench::PlayWholeLevel(run, kWholeLevelSeconds, [&run] { run.step(); });
    });
  }
}
BENCHMARK(BM_WholeLevel)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CapacityStress(benchmark::State& state) {
  for (auto _ : state) {
    ReportRun(state, eGameModeStory, kLastStoryLevelIndex, [](GameRun& run) { return bench::PlayCapacityStress(run); });
  }
}
BENCHMARK(BM_CapacityStress)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SurvivalAllocations(benchmark::State& state) {
  for (auto _ : state) {
    ReportRun(state, eGameModeSurvival, 0, [](GameRun& run) {
      SAutoPlayerConfig steady;
      steady.fReactionDelay = 0.5f;
      run.play(steady);
      return bench::PlayWholeLevel(run, kSurvivalSeconds, [&run] { run.step(); });
    });
  }
}
BENCHMARK(BM_SurvivalAllocations)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadLevel(benchmark::State& state) {
  int queued = 0;
  const int level = bench::MostQueuedStoryLevel(&queued);
  int decoded = 0, frames = 0;
  double worstFrame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      bench::DecodingRenderer renderer;
      GameRun run(eGameModeStory, level, &renderer);
      const int uploadsBefore = renderer.uploads();
      frames = 0;
      worstFrame = 0;
      state.ResumeTiming();
      while (run.state() == CSceneGame::kStateLoadLevelEnter || run.state() == CSceneGame::kStateLoadLevel) {
        const auto start = std::chrono::steady_clock::now();
        run.step();
        worstFrame = std::max(worstFrame, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ++frames;
      }
      state.PauseTiming();
      decoded = renderer.uploads() - uploadsBefore;
      if (g_nTotalZibbles == 0) state.SkipWithError("the level queued nothing");
    }
    state.ResumeTiming();
  }
  state.counters["level"] = level + 1;
  state.counters["zibbles_queued"] = queued;
  state.counters["textures_decoded"] = decoded;
  state.counters["loading_frames"] = frames;
  state.counters["worst_loading_frame_budget"] = worstFrame / bench::kFrameBudgetSeconds;
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
