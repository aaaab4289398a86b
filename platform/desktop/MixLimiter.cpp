/*
 * Applies one gain to all channels of a frame, taken from the loudest of them, so the stereo
 * balance holds. The gain carries over between calls, so buffer borders make no jump.
 */
#include "platform/desktop/MixLimiter.h"

#include <algorithm>
#include <cmath>

MixLimiter::MixLimiter(int sampleRate, int channels, float ceiling, float releaseSeconds)
    : channels_(std::max(1, channels)),
      ceiling_(ceiling),
      // The gap to 1 shrinks to 1/e in releaseSeconds.
      release_(1.0f - std::exp(-1.0f / (std::max(1.0f, releaseSeconds * static_cast<float>(sampleRate))))) {}

void MixLimiter::process(float* samples, size_t count) {
  const size_t frames = count / static_cast<size_t>(channels_);
  for (size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * static_cast<size_t>(channels_);
    float peak = 0;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(frame[c]));
    gain_ += (1.0f - gain_) * release_;
    // Checked after the recovery step, so the gain applied below is the one tested. A peak of 1.5
    // at gain 1 gives 0.891 / 1.5 = 0.594.
    if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
    for (int c = 0; c < channels_; ++c) frame[c] *= gain_;
  }
}
