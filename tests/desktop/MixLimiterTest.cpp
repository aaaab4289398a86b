#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/desktop/MixLimiter.h"

namespace {

constexpr int kRate = 44100;
constexpr float kTwoPi = 6.2831853f;

// `seconds` of stereo: the sum of sines at the given frequencies, each of `amplitude`.
std::vector<float> sines(std::initializer_list<float> hz, float amplitude, float seconds) {
  std::vector<float> out(size_t(seconds * kRate) * 2, 0.0f);
  for (size_t f = 0; f < out.size() / 2; ++f)
    for (float h : hz) {
      const float v = amplitude * std::sin(kTwoPi * h * float(f) / kRate);
      out[f * 2] += v;
      out[f * 2 + 1] += v;
    }
  return out;
}

float peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

}  // namespace

TEST(MixLimiter, LeavesAQuietMixAloneAndDucksALoudOneBelowTheCeilingThenRecovers) {
  MixLimiter limiter(kRate, 2);
  std::vector<float> quiet = sines({440}, 0.5f, 0.2f);
  const std::vector<float> before = quiet;
  limiter.process(quiet.data(), quiet.size());
  EXPECT_EQ(quiet, before);
  EXPECT_EQ(limiter.gain(), 1.0f);

  // Eight effects at full scale at once: up to eight times too loud.
  std::vector<float> burst = sines({220, 277, 330, 415, 494, 587, 659, 784}, 1.0f, 0.5f);
  ASSERT_GT(peak(burst), 4.0f);
  limiter.process(burst.data(), burst.size());
  EXPECT_LE(peak(burst), MixLimiter::kCeiling * 1.0001f);
  EXPECT_GT(peak(burst), 0.8f * MixLimiter::kCeiling);  // turned down, not silenced
  EXPECT_LT(limiter.gain(), 0.5f);

  std::vector<float> after = sines({440}, 0.3f, 1.5f);
  limiter.process(after.data(), after.size());
  EXPECT_GT(limiter.gain(), 0.99f);
}
