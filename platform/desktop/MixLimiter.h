#pragma once
// A peak limiter for the final mix: the sound mixer adds every playing effect and
// the music into one float buffer, where several loud effects at once go past
// full scale. The limiter turns the whole mix down at once when the next frame
// would pass the ceiling (so no sample ever does) and lets it come back up
// slowly, so a burst of effects ducks the mix instead of clipping it.
#include <cstddef>

class MixLimiter {
 public:
  // Just under full scale (-1 dBFS), and a release of about a fifth of a second.
  static constexpr float kCeiling = 0.891f;
  static constexpr float kReleaseSeconds = 0.2f;

  MixLimiter(int sampleRate, int channels, float ceiling = kCeiling, float releaseSeconds = kReleaseSeconds);

  // Limits interleaved samples in place (whole frames of `channels` samples).
  void process(float* samples, size_t count);

  // The gain applied to the last frame (1 = untouched).
  float gain() const { return gain_; }

 private:
  int channels_;
  float ceiling_;
  float release_;  // share of the way back to gain 1 per frame
  float gain_ = 1.0f;
};
