#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct AssetEntry;

// Synthesizes a placeholder sound from its manifest entry: synth= picks the
// recipe (music, click, tick, bounce_on, bounce_off, whoosh, shimmer, pop,
// chirp, splat, squeal, bite, cough, clank, ricochet, zap, swish, flash, hiss,
// thud, slap, bang, hum, chime); seconds=, pitch= and loop=1 adjust it.
// Looping sounds join seamlessly end to start.
class SoundSynth {
 public:
  static constexpr int kSampleRate = 22050;
  static bool synthesize(const AssetEntry& entry, std::vector<int16_t>& samples, std::string& error);
};

}  // namespace assetgen
