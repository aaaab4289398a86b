// The game scene headless (recorded audio), with the real level files and the
// generated placeholder assets, every figure a fraction of the 16.7 ms budget:
//  - BM_WholeLevel: every frame of the last story level from the end of loading
//    to its summary, the first frame of play and the boss battle's start
//    included: worst frame, 99th percentile and mean, allocations per frame
//    (maximum, mean, and maximum over steady frames: play after its first
//    second), and what the worst frame was doing (the label). The level is
//    played once as a fresh process plays it (raw_worst_budget: its worst frame
//    as it came), then three times more, and each frame counts with its least
//    time over those three (the same frame each time: the game is
//    deterministic, and from the second run on no popup seen before changes
//    the frames), so a frame the machine interrupted does not pass for a
//    costly one; replays_aligned is 0 if the three differed in length;
//  - BM_CapacityStress: a level with the zibble list full, every decal pool in
//    use and every item active, the same figures;
//  - BM_SurvivalAllocations: two minutes of Survival, allocations per frame;
//  - BM_LoadLevel: the loading states of the level that queues the most, with a
//    backend that wants pixels, so images are decoded as on a screen.
// The player taps all through (taps go through the touch dispatcher, crushes
// play sounds); health is kept full so a level runs to its end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "CSceneGame.h"
#include "Globals.h"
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
constexpr int kReplays = 3;

void Report(benchmark::State& state, const bench::FrameLog& log, double rawWorst) {
  const FrameSummary s = log.summarize();
  state.counters["raw_worst_budget"] = rawWorst / bench::kFrameBudgetSeconds;
  state.counters["frames"] = static_cast<double>(s.frames);
  state.counters["worst_budget"] = s.worst / bench::kFrameBudgetSeconds;
  state.counters["p99_budget"] = s.p99 / bench::kFrameBudgetSeconds;
  state.counters["mean_budget"] = s.mean / bench::kFrameBudgetSeconds;
  state.counters["worst_cpu_budget"] = s.worstCpu / bench::kFrameBudgetSeconds;
  state.counters["allocs_max"] = static_cast<double>(s.worstAllocations);
  state.counters["allocs_mean"] = s.meanAllocations;
  state.counters["steady_allocs_max"] = static_cast<double>(s.steadyWorstAllocations);
  state.SetLabel("worst: " + s.cause);
}

// Runs `play` on a fresh run of the level once, then kReplays times, and reports
// the least times of the replays.
template <typename Play>
void ReportReplays(benchmark::State& state, int mode, int levelIndex, Play play) {
  std::vector<bench::FrameLog> runs;
  double rawWorst = 0;
  for (int i = 0; i <= kReplays; ++i) {
    engine::NullRenderer renderer;
    GameRun run(mode, levelIndex, &renderer);
    bench::FrameLog log = play(run);
    if (i == 0) rawWorst = log.summarize().worst;
    else runs.push_back(std::move(log));
  }
  bool aligned = true;
  for (const bench::FrameLog& log : runs) aligned = aligned && log.frames().size() == runs.front().frames().size();
  const bench::FrameLog least = bench::FrameLog::LeastOf(runs);
  state.SetIterationTime(least.summarize().worst);
  Report(state, least, rawWorst);
  state.counters["replays_aligned"] = aligned ? 1 : 0;
}

void BM_WholeLevel(benchmark::State& state) {
  for (auto _ : state) {
    ReportReplays(state, eGameModeStory, kLastStoryLevelIndex, [](GameRun& run) {
      run.play(bench::SlowPlayer());
      return bench::PlayWholeLevel(run, kWholeLevelSeconds, [&run] { run.step(); });
    });
  }
}
BENCHMARK(BM_WholeLevel)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CapacityStress(benchmark::State& state) {
  for (auto _ : state) {
    ReportReplays(state, eGameModeStory, kLastStoryLevelIndex, [](GameRun& run) { return bench::PlayCapacityStress(run); });
  }
}
BENCHMARK(BM_CapacityStress)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SurvivalAllocations(benchmark::State& state) {
  for (auto _ : state) {
    ReportReplays(state, eGameModeSurvival, 0, [](GameRun& run) {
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
  int decoded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      bench::DecodingRenderer renderer;
      GameRun run(eGameModeStory, level, &renderer);
      const int uploadsBefore = renderer.uploads();
      state.ResumeTiming();
      while (run.state() == CSceneGame::kStateLoadLevelEnter || run.state() == CSceneGame::kStateLoadLevel)
        run.step();
      state.PauseTiming();
      decoded = renderer.uploads() - uploadsBefore;
      if (g_nTotalZibbles == 0) state.SkipWithError("the level queued nothing");
    }
    state.ResumeTiming();
  }
  state.counters["level"] = level + 1;
  state.counters["zibbles_queued"] = queued;
  state.counters["textures_decoded"] = decoded;
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
