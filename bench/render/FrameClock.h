#pragma once
// Time of the replayed frames, two ways: the wall clock (what a player waits)
// and the CPU time of the whole process, every thread of it (what the drawing
// costs, the software rasteriser's threads included). The second hardly moves
// when other programs share the cores, so two backends can be compared on a
// busy machine by it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace renderbench {

class FrameClock {
 public:
  void start() {
    wall_ = std::chrono::steady_clock::now();
    cpu_ = processSeconds();
  }
  void stop() {
    wallSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count();
    cpuSeconds_ += processSeconds() - cpu_;
  }
  // "budget": wall time per frame as a fraction of 16.7 ms; "work_ms": CPU
  // time of all threads per frame.
  void report(benchmark::State& state) const {
    const double frames = double(state.iterations());
    state.counters["budget"] = wallSeconds_ / frames * 60;
    state.counters["work_ms"] = cpuSeconds_ / frames * 1000;
  }

 private:
  static double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
  }

  std::chrono::steady_clock::time_point wall_;
  double cpu_ = 0, wallSeconds_ = 0, cpuSeconds_ = 0;
};

}  // namespace renderbench
