/*
 * Builds sound effects and short tunes from a manifest entry. synthesize looks up a recipe, sizes
 * a Track, lets the recipe mix tones and noise into it, folds the tail of looping effects and
 * converts the result to 16-bit samples. Noise and random choices share one generator seeded from
 * the path, so adding or reordering calls in a recipe changes what later calls draw. setSustained
 * has to come before the recipe, because envelopes are applied while samples are added, and
 * makeLoop after it.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "Manifest.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);

// Mono float buffer with the building blocks the recipes combine.
class Track {
 public:
  // At least 0.02 seconds are allocated, so a zero or negative length still gives a buffer that is
  // not empty.
  Track(float seconds, unsigned seed) : samples_(static_cast<size_t>(std::max(0.02f, seconds) * kRate), 0.0f), noise_(seed) {}

  size_t size() const { return samples_.size(); }
  float seconds() const { return static_cast<float>(samples_.size()) / kRate; }
  std::vector<float>& data() { return samples_; }

  // A tone gliding from f0 to f1 Hz; shape 0 sine, 1 square, 2 triangle, 3 saw.
  void tone(float start, float length, float f0, float f1, float gain, int shape = 0, float attack = 0.005f,
            float vibrato = 0) {
    float phase = 0;
    forSpan(start, length, [&](size_t i, float t) {
      const float f = f0 + (f1 - f0) * t / length;
      // Phase is accumulated sample by sample, so the pitch can glide without jumps in the wave;
      // sin(kTau * f * t) with a changing f would miss the intended pitch. vibrato is a fraction
      // of the frequency, swinging seven times a second: 0.05 means 5 percent up and down.
      phase += kTau * f * (1.0f + vibrato * std::sin(kTau * 7.0f * t)) / kRate;
      float v = std::sin(phase);
      if (shape == 1) v = v >= 0 ? 0.6f : -0.6f;
      // asin turns the sine into straight ramps between -pi/2 and pi/2; the factor is 2/pi and
      // brings them to -1 to 1.
      if (shape == 2) v = std::asin(v) * 0.63662f;
      // Uses the fraction of the current cycle, giving a ramp from -0.6 to 0.6, the same peak as
      // the square wave.
      if (shape == 3) v = std::fmod(phase / kTau, 1.0f) * 1.2f - 0.6f;
      // Added, not assigned, so overlapping sounds mix. The sum may go beyond 1 here, since toPcm
      // scales the whole track afterwards.
      samples_[i] += v * gain * envelope(t, length, attack);
    });
  }

  // Noise through a one-pole low-pass whose cutoff glides c0 -> c1 Hz;
  // highpass subtracts the filtered part instead.
  void noise(float start, float length, float c0, float c1, float gain, bool highpass = false, float attack = 0.005f) {
    float low = 0;
    forSpan(start, length, [&](size_t i, float t) {
      const float cutoff = c0 + (c1 - c0) * t / length;
      // Converts the cutoff to the filter's step: at 0 Hz it is 0 and low stands still; at high
      // cutoffs it nears 1 and low follows the noise closely.
      const float a = 1.0f - std::exp(-kTau * cutoff / kRate);
      const float white = nextNoise();
      low += a * (white - low);
      // Taking away the slow part leaves the high frequencies. The low-pass result is doubled,
      // which makes up for some of the level the filter removes.
      const float v = highpass ? white - low : low * 2.0f;
      samples_[i] += v * gain * envelope(t, length, attack);
    });
  }

  // Gives 0 up to but not including 1, so a cast of random() * 3 to int is 0, 1 or 2. It advances
  // the same generator as noise.
  float random() { return (nextNoise() + 1.0f) / 2.0f; }

  // Folds the last `fade` seconds onto the start so the sound loops cleanly.
  void makeLoop(float fade) {
    // The fade covers at most half the buffer, so the tail being read and the start being written
    // never overlap.
    const size_t n = std::min(samples_.size() / 2, static_cast<size_t>(fade * kRate));
    if (n == 0) return;
    const size_t body = samples_.size() - n;
    for (size_t i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(n);
      // At i = 0 this is purely the tail's first sample, which originally followed the sample that
      // now ends the buffer, so the jump back to the start has no step. The sound gets shorter by
      // the fade: 2.25 s with a fade of 0.25 s leaves 2 s.
      samples_[i] = samples_[i] * t + samples_[body + i] * (1.0f - t);
    }
    samples_.resize(body);
  }

  std::vector<int16_t> toPcm(float volume) const {
    // The small starting value prevents a division by zero on a silent track. On louder tracks the
    // peak ends up at volume, so the gains inside a recipe set only the balance between its parts.
    float peak = 0.0001f;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    const float gain = volume / peak;
    std::vector<int16_t> pcm(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
      // 32000 stays a little below the int16_t limit of 32767. A volume of 0.5 puts the peak near
      // 16000; volumes above 1 are clipped by the clamp.
      pcm[i] = static_cast<int16_t>(std::clamp(samples_[i] * gain, -1.0f, 1.0f) * 32000.0f);
    }
    return pcm;
  }

 private:
  float envelope(float t, float length, float attack) const {
    const float rise = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    // A loop must not fade at its end, so only the attack applies.
    if (sustained_) return rise;
    // Fades out over the last 30 ms, or over half the length if that is shorter: a 0.04 s tone
    // fades during its last 0.02 s. The exponential below also lets the sound decay to about 5
    // percent by its end.
    const float fall = std::min(1.0f, (length - t) / std::min(0.03f, length * 0.5f));
    return rise * std::max(0.0f, fall) * std::exp(-3.0f * t / std::max(length, 0.001f));
  }

  template <class F>
  void forSpan(float start, float length, F f) {
    const size_t first = static_cast<size_t>(std::max(0.0f, start) * kRate);
    const size_t count = static_cast<size_t>(std::max(0.0f, length) * kRate);
    // Samples beyond the buffer are dropped, so recipes may ask for more time than the track has.
    // f receives the buffer index and the time since the span began, not since the track began.
    for (size_t k = 0; k < count && first + k < samples_.size(); ++k) f(first + k, static_cast<float>(k) / kRate);
  }

  float nextNoise() {
    // Linear congruential step that relies on unsigned wraparound. The weaker low 8 bits are
    // dropped, and the other 24 are scaled to -1 up to just below 1.
    noise_ = noise_ * 1664525u + 1013904223u;
    return static_cast<float>(noise_ >> 8) / 8388608.0f - 1.0f;
  }

  std::vector<float> samples_;
  unsigned noise_;
  bool sustained_ = false;

 public:
  // Loops keep their level to the end instead of dying away.
  void setSustained(bool sustained) { sustained_ = sustained; }
};

struct Recipe {
  float seconds;  // default length
  float volume;
  // Adds its sound to a track that is already sized and seeded. Where a recipe uses pitch it
  // multiplies frequencies, never lengths.
  std::function<void(Track&, float pitch, const AssetEntry&)> build;
};

// Equal temperament around 220 Hz: 12 semitones give 440 Hz, -12 give 110 Hz.
float noteFrequency(int semitone) { return 220.0f * std::pow(2.0f, semitone / 12.0f); }

// A short looping tune: bars= bars (4) of a chord progression with bass, an
// arpeggio and a hat; root= shifts the key in semitones, tempo= the speed.
void music(Track& track, float, const AssetEntry& entry) {
  const int root = entry.intParam("root", 0);
  const float beat = 60.0f / entry.floatParam("tempo", 120.0f);
  // Semitones above the root: three major chords and, in third place, a minor one. Each lasts four
  // beats.
  const int progression[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
  // Adding 0.5 rounds to the nearest beat, as the division can land just below a whole number. 8 s
  // at tempo 120 gives 16 beats of 0.5 s.
  const int beats = static_cast<int>(track.seconds() / beat + 0.5f);
  for (int b = 0; b < beats; ++b) {
    const int* chord = progression[(b / 4) % 4];
    const float t = b * beat;
    track.tone(t, beat * 0.9f, noteFrequency(root + chord[0] - 24), noteFrequency(root + chord[0] - 24), 0.5f, 2);
    for (int e = 0; e < 2; ++e) {
      // The random part is 0, 1 or 2, so the modulo can reach each note of the chord.
      const int pick = (b * 2 + e + static_cast<int>(track.random() * 2.99f)) % 3;
      const int octave = (b + e) % 4 == 3 ? 12 : 0;
      track.tone(t + e * beat / 2, beat * 0.45f, noteFrequency(root + chord[pick] + octave),
                 noteFrequency(root + chord[pick] + octave), 0.25f, 1, 0.01f);
    }
    track.noise(t + beat / 2, 0.05f, 6000, 6000, 0.15f, true);
    // A falling low thump on every other beat. It has fixed frequencies, so root does not shift
    // it.
    if (b % 2 == 0) track.tone(t, 0.12f, 110, 45, 0.5f);
  }
}

void chirp(Track& track, float pitch, const AssetEntry&) {
  const int syllables = 2 + static_cast<int>(track.random() * 3);
  float t = 0;
  // Two to four syllables are planned, but none starts after the end of the track. Each takes 0.07
  // to 0.15 s and a gap of 0.02 s.
  for (int s = 0; s < syllables && t < track.seconds(); ++s) {
    const float len = 0.07f + track.random() * 0.08f;
    const float f0 = (400 + track.random() * 700) * pitch;
    const float f1 = (400 + track.random() * 900) * pitch;
    track.tone(t, len, f0, f1, 0.5f, s % 2 ? 1 : 2, 0.01f, 0.05f);
    t += len + 0.02f;
  }
}

const std::map<std::string, Recipe>& recipeTable() {
  // Built on the first call and then reused. Each row gives a default length, a default volume and
  // the builder; "seconds" and "volume" in the entry override the defaults, except that music
  // takes its length from bars and tempo.
  static const std::map<std::string, Recipe> table = {
      {"music", {8.0f, 0.6f, music}},
      {"click", {0.06f, 0.7f, [](Track& t, float p, const AssetEntry&) {
         t.tone(0, 0.04f, 2000 * p, 1500 * p, 0.6f);
         t.noise(0, 0.01f, 8000, 8000, 0.3f, true);
       }}},
      {"tick", {0.066f, 0.5f, [](Track& t, float p, const AssetEntry&) { t.tone(0, 0.025f, 1200 * p, 1200 * p, 0.5f, 1); }}},
      {"bounce_on", {0.35f, 0.7f, [](Track& t, float p, const AssetEntry&) {
         // Three rising hops, each quieter: 300 to 700, 450 to 900 and 600 to 1100 Hz at gains
         // 0.6, 0.3 and 0.2.
         for (int i = 0; i < 3; ++i) t.tone(i * 0.1f, 0.1f, (300 + i * 150) * p, (700 + i * 200) * p, 0.6f / (i + 1));
       }}},
      {"bounce_off", {0.35f, 0.7f, [](Track& t, float p, const AssetEntry&) {
         // The counterpart of bounce_on: each hop falls, and starts lower than the one before.
         for (int i = 0; i < 3; ++i) t.tone(i * 0.1f, 0.1f, (900 - i * 150) * p, (500 - i * 100) * p, 0.6f / (i + 1));
       }}},
      {"whoosh", {1.0f, 0.7f, [](Track& t, float p, const AssetEntry& e) {
         t.noise(0, t.seconds(), 300 * p, 3000 * p, 0.7f, false, t.seconds() * 0.4f);
         if (e.intParam("hum", 0)) t.tone(0, t.seconds(), 60, 90, 0.5f, 3, t.seconds() * 0.3f);
       }}},
      {"shimmer", {0.8f, 0.6f, [](Track& t, float p, const AssetEntry& e) {
         const bool down = e.param("dir") == "down";
         for (int i = 0; i < 8; ++i) {
           // "down" plays the same eight notes in reverse. They are three semitones apart from 440
           // Hz up, and each starts a tenth of the track after the last but rings for a quarter,
           // so they overlap.
           const int step = down ? 7 - i : i;
           t.tone(i * t.seconds() / 10, t.seconds() / 4, noteFrequency(12 + step * 3) * p, noteFrequency(12 + step * 3) * p,
                  0.3f, 0, 0.01f, 0.02f);
         }
       }}},
      {"pop", {0.1f, 0.8f, [](Track& t, float p, const AssetEntry&) { t.tone(0, 0.09f, 700 * p, 150 * p, 0.8f); }}},
      {"chirp", {0.45f, 0.6f, chirp}},
      {"splat", {0.3f, 0.8f, [](Track& t, float p, const AssetEntry&) {
         t.noise(0, t.seconds(), 2500 * p, 300 * p, 0.8f);
         t.tone(0, 0.15f, 140 * p, 40 * p, 0.6f);
       }}},
      {"squeal", {0.5f, 0.6f, [](Track& t, float p, const AssetEntry&) {
         t.tone(0, t.seconds(), 1500 * p, 2600 * p, 0.5f, 2, 0.02f, 0.08f);
       }}},
      {"bite", {0.25f, 0.8f, [](Track& t, float p, const AssetEntry&) {
         t.noise(0, 0.07f, 3000 * p, 1500 * p, 0.8f);
         t.noise(0.12f, 0.07f, 2500 * p, 1200 * p, 0.8f);
       }}},
      {"cough", {0.5f, 0.8f, [](Track& t, float p, const AssetEntry&) {
         // Gives one to three bursts, three being the least likely. With two in 0.5 s they start
         // at 0 and 0.2 s and last about 0.17 s, leaving a short gap.
         const int bursts = 1 + static_cast<int>(t.random() * 2.5f);
         for (int i = 0; i < bursts; ++i) {
           const float at = i * t.seconds() / (bursts + 0.5f);
           t.noise(at, t.seconds() / (bursts + 1.0f), 1800 * p, 500 * p, 0.8f, false, 0.01f);
           t.tone(at, 0.08f, 180 * p, 120 * p, 0.3f, 3);
         }
       }}},
      {"clank", {0.45f, 0.7f, [](Track& t, float p, const AssetEntry&) {
         // These frequencies are not multiples of a common low note, which makes the sound
         // metallic instead of musical.
         const float partials[] = {420, 1130, 1790, 2630};
         for (float f : partials) t.tone(0, t.seconds(), f * p, f * p * 0.98f, 0.3f);
         t.noise(0, 0.03f, 6000, 6000, 0.5f, true);
       }}},
      {"ricochet", {0.4f, 0.6f, [](Track& t, float p, const AssetEntry&) {
         t.tone(0, t.seconds(), 2600 * p, 700 * p, 0.5f, 0, 0.005f, 0.03f);
         t.noise(0, 0.02f, 5000, 5000, 0.4f, true);
       }}},
      {"zap", {0.3f, 0.6f, [](Track& t, float p, const AssetEntry&) {
         t.tone(0, t.seconds(), 1600 * p, 180 * p, 0.5f, 1);
         // Stays 10 Hz above the square wave at pitch 1, so the two beat against each other.
         t.tone(0, t.seconds(), 1610 * p, 190 * p, 0.3f, 3);
       }}},
      {"swish", {0.22f, 0.6f, [](Track& t, float p, const AssetEntry&) {
         t.noise(0, t.seconds(), 2000 * p, 6000 * p, 0.7f, true, t.seconds() * 0.5f);
       }}},
      {"flash", {0.6f, 0.6f, [](Track& t, float p, const AssetEntry&) {
         t.noise(0, 0.03f, 7000, 7000, 0.6f, true);
         t.tone(0.03f, t.seconds() - 0.03f, 900 * p, 4200 * p, 0.3f, 0, 0.1f);
       }}},
      {"hiss", {1.0f, 0.5f, [](Track& t, float p, const AssetEntry&) {
         // The extra 0.3 s puts the closing fade beyond the buffer, where it is cut off, and a
         // zero attack starts at full level.
         t.noise(0, t.seconds() + 0.3f, 5000 * p, 5000 * p, 0.6f, true, 0.0f);
       }}},
      {"thud", {0.25f, 0.9f, [](Track& t, float p, const AssetEntry&) {
         t.tone(0, t.seconds(), 95 * p, 40 * p, 0.8f);
         t.noise(0, 0.08f, 900 * p, 200 * p, 0.6f);
       }}},
      {"slap", {0.15f, 0.8f, [](Track& t, float p, const AssetEntry&) {
         t.noise(0, t.seconds(), 3000 * p, 800 * p, 0.9f, false, 0.002f);
       }}},
      {"bang", {1.2f, 0.9f, [](Track& t, float p, const AssetEntry&) {
         t.noise(0, 0.5f, 4000 * p, 200 * p, 1.0f, false, 0.002f);
         t.tone(0, 0.4f, 80 * p, 30 * p, 0.8f);
         // Eight crackles at random times between 0.3 and 1.1 s; in a shorter track the late ones
         // are lost.
         for (int i = 0; i < 8; ++i) t.noise(0.3f + t.random() * 0.8f, 0.03f, 6000, 3000, 0.4f, true);
       }}},
      {"hum", {2.0f, 0.5f, [](Track& t, float p, const AssetEntry&) {
         t.tone(0, t.seconds() + 0.3f, 120 * p, 120 * p, 0.4f, 3, 0.0f);
         t.noise(0, t.seconds() + 0.3f, 900 * p, 900 * p, 0.5f, false, 0.0f);
       }}},
      {"chime", {0.7f, 0.6f, [](Track& t, float p, const AssetEntry&) {
         t.tone(0, 0.5f, 880 * p, 880 * p, 0.5f);
         // A fifth above the first note (1320 / 880 = 1.5), starting while that one still rings
         // and ending with the default length.
         t.tone(0.15f, 0.55f, 1320 * p, 1320 * p, 0.5f);
       }}},
  };
  return table;
}

// FNV-1a hash. The cast to unsigned char gives the same value whether or not char is signed. As
// the path is the input, a renamed file gets different noise and random choices.
unsigned seedOf(const std::string& text) {
  unsigned hash = 2166136261u;
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

}  // namespace

bool SoundSynth::synthesize(const AssetEntry& entry, std::vector<int16_t>& samples, std::string& error) {
  const std::string name = entry.param("synth");
  const auto found = recipeTable().find(name);
  // A missing "synth" parameter ends here too, since its name is then empty and not in the table.
  // samples is left unchanged.
  if (found == recipeTable().end()) {
    error = "unknown synth \"" + name + "\" for " + entry.path;
    return false;
  }
  const Recipe& recipe = found->second;
  const bool loop = entry.intParam("loop", 0) != 0;
  // Music is a whole number of bars so that it loops on the beat.
  const float seconds = name == "music" ? entry.floatParam("bars", 4.0f) * 4.0f * 60.0f / entry.floatParam("tempo", 120.0f)
                                        : entry.floatParam("seconds", recipe.seconds);
  constexpr float kLoopFade = 0.25f;
  // A looping effect gets 0.25 s more because makeLoop removes it again, so the result keeps the
  // requested length. Music is left alone: 4 bars at tempo 120 are exactly 8 s, and folding would
  // pull the loop off the beat.
  Track track(seconds + (loop && name != "music" ? kLoopFade : 0.0f), seedOf(entry.path));
  track.setSustained(loop && name != "music");
  recipe.build(track, entry.floatParam("pitch", 1.0f), entry);
  if (loop && name != "music") track.makeLoop(kLoopFade);
  samples = track.toPcm(entry.floatParam("volume", recipe.volume));
  return true;
}

}  // namespace assetgen
