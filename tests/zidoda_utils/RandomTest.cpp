/*
 * Compares MobRand with a second, plainly written generator, and checks bounded draws and
 * shuffling. The reference and MobRandInit both take their starting words from lrand48, so srand48
 * must be called with the same seed before each of them. Equal output then shows equal seeding
 * order as well as equal stepping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "zidoda/MobRandom.h"

namespace {

// The combined R250/R521 generator written out again from its description, with
// plain modular indices, to check the framework's version against.
class ReferenceR250R521 {
 public:
  // Consumes 767 draws: 271, then 2 * 218, then 2 * 30. Indices 249 and 30 are not assigned and
  // keep the zero from construction, so this expects a fresh object.
  void seed() {  // from lrand48, in the documented order
    for (int k = 520; k >= 250; --k) b521[k] = draw();
    for (int k = 248; k >= 31; --k) {
      b250[k] = draw();
      b521[k] = draw();
    }
    for (int k = 29; k >= 0; --k) {
      // Index 29 gets bit 0 set, and the indices below it get bit 0 cleared.
      const std::uint32_t mask = k == 29 ? 0xFFFFFFFFu : 0xFFFFFFFEu;
      const std::uint32_t set = k == 29 ? 1u : 0u;
      b250[k] = (draw() & mask) | set;
      b521[k] = (draw() & mask) | set;
    }
    // Overwrites index 0 after its draws were taken, so the count of consumed draws stays the
    // same.
    b250[0] = 0;
    b521[0] = 0xFFFFFFFEu;
    i250 = i521 = 0;
  }
  std::uint32_t next() {
    // The tables are rings updated in place. At i250 = 200 the partner is 303 % 250 = 53, which
    // this pass has already renewed.
    b250[i250] ^= b250[(i250 + 103) % 250];
    b521[i521] ^= b521[(i521 + 168) % 521];
    const std::uint32_t out = b250[i250] ^ b521[i521];
    i250 = (i250 + 1) % 250;
    i521 = (i521 + 1) % 521;
    return out;
  }

 private:
  static std::uint32_t draw() { return static_cast<std::uint32_t>(lrand48()); }
  std::vector<std::uint32_t> b250 = std::vector<std::uint32_t>(250, 0);
  std::vector<std::uint32_t> b521 = std::vector<std::uint32_t>(521, 0);
  int i250 = 0, i521 = 0;
};

}  // namespace

TEST(MobRand, ReproducesTheSequenceOfAFixedSeed) {
  srand48(20141231);
  ReferenceR250R521 reference;
  reference.seed();
  std::vector<std::uint32_t> expected;
  for (int i = 0; i < 3000; ++i) expected.push_back(reference.next());  // several wraps of both

  // Seeding the reference used up draws, so lrand48 is rewound before the framework seeds itself.
  srand48(20141231);
  MobRandInit();
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(MobRand(), expected[i]) << "draw " << i;
}

TEST(MobRand, ReseedingRestartsTheSequence) {
  srand48(7);
  MobRandInit();
  const unsigned first = MobRand();
  for (int i = 0; i < 500; ++i) MobRand();
  srand48(7);
  MobRandInit();
  EXPECT_EQ(MobRand(), first);
}

TEST(MobRandom, BoundedDrawsStayInRangeAndComeFromLrand48) {
  // Bound 1 admits only 0. The last two bounds exceed every 31-bit draw, so the modulo leaves the
  // draw unchanged.
  const unsigned long bounds[] = {1, 2, 3, 7, 10, 1000, 0x7FFFFFFFul, 0x80000000ul, 0xFFFFFFFFul};
  for (const unsigned long n : bounds) {
    SCOPED_TRACE(n);
    srand48(99);
    std::vector<unsigned long> draws;
    for (int i = 0; i < 200; ++i) {
      draws.push_back(MobRandom(n));
      ASSERT_LT(draws.back(), n);
    }
    // 31-bit draws are never rejected, so each result is the draw modulo n.
    srand48(99);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(draws[i], static_cast<unsigned long>(lrand48()) % n);
  }
  srand48(5);
  for (int i = 0; i < 200; ++i) ASSERT_LT(MobRandomInt(6), 6u);
}

TEST(MobShuffleArray, KeepsTheValuesAndLeavesTinyArraysAlone) {
  srand48(3);
  std::vector<int> values(50);
  for (int i = 0; i < 50; ++i) values[i] = i;
  MobShuffleArray(50, values.data());
  std::vector<int> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 50; ++i) EXPECT_EQ(sorted[i], i);
  EXPECT_FALSE(std::is_sorted(values.begin(), values.end()));

  int one = 42;
  MobShuffleArray(1, &one);
  EXPECT_EQ(one, 42);
  // A count of zero must return without touching the null pointer.
  MobShuffleArray(0, nullptr);
}
