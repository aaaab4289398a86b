#pragma once
// A running digest of the game's state, frame after frame: every zibble's kind,
// state, hit points, position and velocity, the player's health, coins and
// crystals, the level's counters and both random sources. Two runs give the same
// digest only if they played the same game to the bit.
#include <cstdint>
#include <cstdio>

class CSceneGame;

class GameStateHash {
 public:
  // Folds in the state after one frame; scene may be null (no game scene runs).
  // With a trace file, each frame's values are also written there as one line of
  // hexadecimal words: two runs' traces compared show the first value that parted.
  void addFrame(const CSceneGame* scene, std::FILE* trace = nullptr);
  std::uint64_t value() const { return hash_; }
  long frames() const { return frames_; }

 private:
  void mix(std::uint32_t word);
  void mixFloat(float value);

  std::uint64_t hash_ = 14695981039346656037ull;  // FNV-1a's offset basis
  std::FILE* trace_ = nullptr;
  long frames_ = 0;
};
