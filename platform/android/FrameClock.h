#pragma once
// Elapsed time between the host's frames, from the timestamps the Java side passes
// (System.nanoTime). The first frame after a reset has dt 0, so coming back from the
// background or a stalled GL thread is not one huge frame.

class FrameClock {
 public:
  // Longest step handed to the director; a longer gap (a stall of the GL thread)
  // would make the game jump.
  static constexpr float kMaxDt = 0.25f;

  // Seconds since the previous tick, 0 after a reset, clamped to 0..kMaxDt (the
  // clock never runs backwards).
  float tick(long long nowNanos);
  void reset() { valid_ = false; }

 private:
  long long last_ = 0;
  bool valid_ = false;
};
