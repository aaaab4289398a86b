/*
 * Measures a game run frame by frame and condenses the result into one summary. PlayWholeLevel
 * skips loading, then passes its callback to record, which runs it between two sets of readings
 * and stores their differences. summarize reads the stored frames without changing them, so it can
 * be called at any point. Play time is carried from one recorded frame to the next, so the frames
 * of a run must be recorded in order in the same log.
 */
#include "support/FrameLog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "play/CDecalManager.h"
#include "play/CGameHud.h"
#include "scenes/CSceneGame.h"
#include "play/CZibbleManager.h"
#include "globals/Globals.h"
#include "support/GameRun.h"
#include "support/alloc/AllocationCount.h"

namespace bench {

namespace {

// A snapshot of the game's counters; record takes one on each side of a frame and keeps the growth
// between them.
struct Counts {
  int zibbles = 0, decals = 0, rewards = 0;
  bool boss = false;
};

Counts Count() {
  Counts counts;
  counts.zibbles = CZibbleManager::GetManager()->GetZibbleCount();
  counts.decals = CDecalManager::GetManager()->GetLiveCount();
  // Without a game scene, rewards stays 0 and boss stays false, so a frame that creates or drops
  // the scene can still be counted.
  if (CSceneGame* game = CAutoPlayer::FindGameScene()) {
    counts.rewards = game->GetHud().GetNumRewardLabels();
    counts.boss = game->GetBoss().IsStarted();
  }
  return counts;
}

// The absolute value has no use here; record subtracts two readings, and both must come from the
// same thread.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Sorts the caller's vector in place and needs at least one value, as size() - 1 wraps around on
// an empty one. With 200 values it picks index 198, the second largest; with 50 it picks index 49,
// the largest.
double Percentile99(std::vector<double>& values) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

bool IsLoading(int state) {
  return state == CSceneGame::kStateLoadLevelEnter || state == CSceneGame::kStateLoadLevel;
}

// The level is over once its summary is due: the popup's opening is not play.
bool IsOver(int state) {
  // A negative state is what GameRun::state() gives when there is no game scene, so losing the
  // scene ends the level too.
  return state == CSceneGame::kStateLevelSummaryEnter || state == CSceneGame::kStateLevelSummary ||
         state == CSceneGame::kStateSurvivalSummaryEnter || state == CSceneGame::kStateSurvivalSummary || state < 0;
}

}  // namespace

std::string StateName(int state) {
  switch (state) {
    case CSceneGame::kStateLoadLevelEnter: return "load level (enter)";
    case CSceneGame::kStateLoadLevel: return "load level";
    case CSceneGame::kStateShowStoryEnter: case CSceneGame::kStateShowStory: return "level intro";
    case CSceneGame::kStateStartDelayEnter: case CSceneGame::kStateStartDelay: return "start delay";
    case CSceneGame::kStateShowHintEnter: case CSceneGame::kStateShowHint: return "hint";
    case CSceneGame::kStateMothershipEnter: case CSceneGame::kStateMothership: return "mothership arrival";
    case CSceneGame::kStateCountdownEnter: case CSceneGame::kStateCountdown: return "countdown";
    case CSceneGame::kStateIdleEnter: return "start of play";
    case CSceneGame::kStateIdle: return "play";
    case CSceneGame::kStateLevelSummaryEnter: case CSceneGame::kStateLevelSummary: return "level summary";
    default: return "state " + std::to_string(state);
  }
}

// The readings are nested: counters outermost, then allocations, then CPU time, with the wall
// clock closest to the frame. This keeps the cost of taking the snapshots out of the measured
// times and allocations.
void FrameLog::record(GameRun& run, const std::function<void()>& frame) {
  FrameRecord r;
  r.stateBefore = run.state();
  const Counts before = Count();
  const std::size_t allocationsBefore = testsupport::AllocationCount();
  const std::size_t apartBefore = testsupport::ApartAllocationCount();
  const double cpuStart = ThreadCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  frame();
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.cpuSeconds = ThreadCpuSeconds() - cpuStart;
  r.allocations = static_cast<long>(testsupport::AllocationCount() - allocationsBefore);
  r.apartAllocations = static_cast<long>(testsupport::ApartAllocationCount() - apartBefore);
  r.stateAfter = run.state();
  const Counts after = Count();
  // These are net changes, clamped at zero: going from 10 zibbles to 13 gives 3, and from 10 to 9
  // gives 0.
  r.zibblesMade = std::max(0, after.zibbles - before.zibbles);
  r.decalsAdded = std::max(0, after.decals - before.decals);
  r.rewardsAdded = std::max(0, after.rewards - before.rewards);
  r.bossStarted = after.boss && !before.boss;
  // The state before the frame decides. The first frame of play gets 1/60 s, and a frame that
  // starts in another state sets the clock back to 0, so a frame must be well into play again
  // before it counts as steady.
  playSeconds_ = r.stateBefore == CSceneGame::kStateIdle ? playSeconds_ + kFrame : 0.0f;
  r.playSeconds = playSeconds_;
  frames_.push_back(r);
}

// Both ends must be in play, which leaves out the frame that switches to another state.
bool FrameLog::IsSteady(const FrameRecord& frame) {
  return frame.stateBefore == CSceneGame::kStateIdle && frame.stateAfter == CSceneGame::kStateIdle &&
         frame.playSeconds > kSteadyAfterSeconds;
}

FrameSummary FrameLog::summarize() const {
  FrameSummary s;
  s.frames = frames_.size();
  // An empty log returns zeros and an empty cause; the percentiles and means below need at least
  // one frame.
  if (frames_.empty()) return s;
  std::vector<double> times, cpu;
  double total = 0, allocations = 0;
  for (size_t i = 0; i < frames_.size(); ++i) {
    const FrameRecord& f = frames_[i];
    times.push_back(f.seconds);
    cpu.push_back(f.cpuSeconds);
    // The strict comparison keeps the earliest of equally costly frames.
    if (f.cpuSeconds > s.worstCpu) {
      s.worstCpu = f.cpuSeconds;
      s.worstCpuIndex = i;
    }
    total += f.seconds;
    allocations += static_cast<double>(f.allocations);
    if (f.seconds > s.worst) {
      s.worst = f.seconds;
      s.worstIndex = i;
    }
    s.worstAllocations = std::max(s.worstAllocations, f.allocations);
    if (IsSteady(f)) {
      ++s.steadyFrames;
      s.steadyWorstAllocations = std::max(s.steadyWorstAllocations, f.allocations);
    }
  }
  // Sorting reorders these copies, not frames_, so the worst indexes found above still point at
  // the right records.
  s.p99 = Percentile99(times);
  s.p99Cpu = Percentile99(cpu);
  s.mean = total / static_cast<double>(times.size());
  s.meanAllocations = allocations / static_cast<double>(times.size());

  // The frame with the highest CPU time is described, which may differ from the one at worstIndex.
  const FrameRecord& w = frames_[s.worstCpuIndex];
  char cause[256];
  // The state names are temporaries that live until this call ends; a text longer than the buffer
  // is cut off.
  std::snprintf(cause, sizeof cause, "frame %zu, %s%s%s: %d zibbles made, %d decals, %d rewards, %ld allocations%s",
                s.worstCpuIndex, StateName(w.stateBefore).c_str(), w.stateAfter != w.stateBefore ? " -> " : "",
                w.stateAfter != w.stateBefore ? StateName(w.stateAfter).c_str() : "", w.zibblesMade, w.decalsAdded,
                w.rewardsAdded, w.allocations, w.bossStarted ? ", boss battle started" : "");
  s.cause = cause;
  return s;
}

FrameLog PlayWholeLevel(GameRun& run, float maxSeconds, const std::function<void()>& frame, bool mortal) {
  FrameLog log;
  // Loading spreads its image uploads over frames; BM_LoadLevel times those.
  constexpr int kMostLoadingFrames = 600;
  // Loading frames run unrecorded. The cap of 600, ten seconds at 60 frames a second, stops a load
  // that never finishes from looping forever.
  for (int guard = 0; IsLoading(run.state()) && guard < kMostLoadingFrames; ++guard) frame();
  for (float t = 0; t < maxSeconds && !IsOver(run.state()); t += kFrame) {
    // Refilled before each frame, so damage cannot add up over several frames.
    if (!mortal) g_nHealthLeft = CSceneGame::kFullHealth;
    log.record(run, frame);
  }
  return log;
}

}  // namespace bench
