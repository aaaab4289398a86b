#pragma once
// Elapsed time between a host's frames, from the timestamps its platform gives
// (seconds on any monotonic clock). The first frame after a reset has dt 0, so
// coming back from the background or a stalled main thread is not one huge frame.

namespace engine {

class FrameClock {
 public:
  // Longest step handed to the director; a longer gap (a stall, a throttled page)
  // would make the game jump.
  static constexpr float kMaxDt = 0.25f;

  // Seconds since the previous tick, 0 after a reset, clamped to 0..kMaxDt (the
  // clock never runs backwards).
  float tick(double nowSeconds);
  void reset() { valid_ = false; }
  // False until the first tick after a reset.
  bool running() const { return valid_; }

 private:
  double last_ = 0;
  bool valid_ = false;
};

}  // namespace engine
