#pragma once
// When the next frame may start, on a fixed grid of one interval per frame: each
// wait runs to the next grid point, not a whole number of milliseconds from now,
// so the rate averages exactly 1 / interval. A host that fell more than a frame
// behind starts the grid again instead of racing to catch up.
class FramePacer {
 public:
  explicit FramePacer(double intervalSeconds) : interval_(intervalSeconds) {}

  // Seconds to wait from `now` (any steady clock, in seconds), called once a frame
  // has been shown.
  double waitFrom(double now);
  // The next call starts a new grid (after the loop was stopped or in the background).
  void restart() { started_ = false; }
  void setInterval(double seconds) { interval_ = seconds; }

 private:
  double interval_;
  double next_ = 0;
  bool started_ = false;
};
