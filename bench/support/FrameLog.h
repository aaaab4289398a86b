#pragma once
// Every frame of a game run, timed and counted: the figures the benchmarks report
// (worst, 99th percentile, mean, allocations) and what the worst frame was doing.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bench {

class GameRun;

struct FrameRecord {
  double seconds = 0;
  double cpuSeconds = 0;  // of this thread: the frame's own work, without waiting for the CPU
  long allocations = -1;  // -1 when the program does not count them
  long apartAllocations = 0;  // of them, made by the code counted apart (a driver's)
  int stateBefore = -1, stateAfter = -1;
  int zibblesMade = 0;    // listed by the zibble manager during the frame
  int decalsAdded = 0;
  int rewardsAdded = 0;
  bool bossStarted = false;
  float playSeconds = 0;  // since play (the idle state) began, 0 outside play
};

struct FrameSummary {
  size_t frames = 0;
  double worst = 0, p99 = 0, mean = 0;  // seconds
  // Thread CPU seconds: what a frame cost without the time the machine gave to
  // others; the worst of them is the frame `cause` describes.
  double worstCpu = 0, p99Cpu = 0;
  size_t worstIndex = 0, worstCpuIndex = 0;
  long worstAllocations = 0;  // over every frame
  double meanAllocations = 0;
  long steadyWorstAllocations = 0;  // over steady frames
  size_t steadyFrames = 0;
  std::string cause;  // what the frame of the worst CPU time did
};

class FrameLog {
 public:
  // Frames of play at least this long after play began count as steady.
  static constexpr float kSteadyAfterSeconds = 1.0f;

  // `frame` runs one frame; it is timed and its allocations counted.
  void record(GameRun& run, const std::function<void()>& frame);
  const std::vector<FrameRecord>& frames() const { return frames_; }
  FrameSummary summarize() const;
  // A frame of play after the first second of it (the boss battle's start too).
  static bool IsSteady(const FrameRecord& frame);

 private:
  std::vector<FrameRecord> frames_;
  float playSeconds_ = 0;
};

// Plays level `levelIndex` of `mode` to its end (the summary popup, or the end of
// a Survival run), health kept full unless `mortal`, at most `maxSeconds` of
// game time, recording every frame from the end of loading on. `frame` steps
// the run (and may draw or present more).
FrameLog PlayWholeLevel(GameRun& run, float maxSeconds, const std::function<void()>& frame, bool mortal = false);

std::string StateName(int state);

}  // namespace bench
