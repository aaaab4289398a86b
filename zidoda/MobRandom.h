#pragma once
// The game's random source: the combined R250/R521 shift-register generator for
// per-frame decisions, and unbiased bounded draws from lrand48.

// Seeds the generator from lrand48 (seed that with srand48 first).
void MobRandInit();
// Next 32-bit value of the generator.
unsigned int MobRand();
// A digest of the generator's whole state (both buffers and indices), for checks
// that two runs drew alike; it draws nothing.
unsigned int MobRandFingerprint();
// Uniform value in 0..n-1 drawn from lrand48; n must be > 0.
unsigned long MobRandom(unsigned long n);
// The same rule, with n taken as unsigned.
unsigned long MobRandomInt(int n);
// Shuffles count values in place with MobRandomInt.
void MobShuffleArray(int count, int* values);
