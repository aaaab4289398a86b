/*
 * Keeps two XOR feedback buffers and makes each number by combining one word of both, while
 * bounded draws and shuffles take their values straight from lrand48. MobRandInit fills the
 * buffers from that same lrand48 stream, so calling it shifts later bounded draws. It has to run
 * before MobRand, because zeroed buffers yield only zeros.
 */
#include "engine/StartValues.h"
#include "zidoda/MobRandom.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

constexpr int kR250Size = 250;
constexpr int kR521Size = 521;

// Entries 30 and 249 are zero at the first MobRandInit and hold older words at a later one.
std::uint32_t s_r250Buffer[kR250Size];
std::uint32_t s_r521Buffer[kR521Size];
int s_nR250Index = 0;
int s_nR521Index = 0;
const engine::StartValues kStartValues(s_r250Buffer, s_r521Buffer, s_nR250Index, s_nR521Index);

std::uint32_t draw() { return static_cast<std::uint32_t>(lrand48()); }

}  // namespace

void MobRandInit() {
  for (int k = kR521Size - 1; k >= kR250Size; --k) s_r521Buffer[k] = draw();
  for (int k = 248; k >= 31; --k) {
    s_r250Buffer[k] = draw();
    s_r521Buffer[k] = draw();
  }
  // Entry 29 gets bit 0 set, the ones below it bit 0 cleared; 30 and 249 stay as
  // they are.
  for (int k = 29; k >= 0; --k) {
    // Separate statements fix which of the two draws comes first.
    std::uint32_t a = draw();
    std::uint32_t b = draw();
    if (k == 29) {
      a |= 1u, b |= 1u;
    } else {
      a &= 0xFFFFFFFEu, b &= 0xFFFFFFFEu;
    }
    s_r250Buffer[k] = a;
    s_r521Buffer[k] = b;
  }
  s_r250Buffer[0] = 0;
  s_r521Buffer[0] = 0xFFFFFFFEu;
  s_nR250Index = 0;
  s_nR521Index = 0;
}

unsigned int MobRand() {
  // A negative tap wraps by the buffer size: 250 - 147 = 103 and 521 - 353 = 168. At index 10 the
  // first tap is 113.
  int ja = s_nR250Index - 147;
  if (ja < 0) ja = s_nR250Index + 103;
  int jb = s_nR521Index - 353;
  if (jb < 0) jb = s_nR521Index + 168;

  const std::uint32_t r = s_r250Buffer[s_nR250Index] ^ s_r250Buffer[ja];
  // The result replaces the word just read, so later taps feed on it.
  s_r250Buffer[s_nR250Index] = r;
  const std::uint32_t s = s_r521Buffer[s_nR521Index] ^ s_r521Buffer[jb];
  s_r521Buffer[s_nR521Index] = s;

  if (++s_nR250Index == kR250Size) s_nR250Index = 0;
  if (++s_nR521Index == kR521Size) s_nR521Index = 0;
  return r ^ s;
}

unsigned int MobRandFingerprint() {
  std::uint32_t h = 2166136261u;  // FNV-1a over the words and the indices
  auto mix = [&h](std::uint32_t word) { h = (h ^ word) * 16777619u; };
  for (std::uint32_t word : s_r250Buffer) mix(word);
  for (std::uint32_t word : s_r521Buffer) mix(word);
  mix(static_cast<std::uint32_t>(s_nR250Index));
  mix(static_cast<std::uint32_t>(s_nR521Index));
  return h;
}

// n is cut to 32 bits, and that part must not be zero because it is the divisor.
unsigned long MobRandom(unsigned long n) {
  // Rejects the top partial block of the 32-bit range so every residue is equally likely.
  const std::uint32_t range = static_cast<std::uint32_t>(n);
  const std::uint32_t limit = 0xFFFFFFFFu - (0xFFFFFFFFu % range);
  std::uint32_t value;
  do {
    value = draw();
  } while (value > limit);
  return value % range;
}

unsigned long MobRandomInt(int n) { return MobRandom(static_cast<unsigned int>(n)); }

// Repeats the pass from each start i. j stays below count, so the bound count - j is at least 1; a
// count under 2 draws nothing.
void MobShuffleArray(int count, int* values) {
  for (int i = 0; i + 1 < count; ++i)
    for (int j = i; j < count; ++j)
      std::swap(values[j], values[j + static_cast<int>(MobRandomInt(count - j))]);
}
