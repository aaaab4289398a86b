#pragma once
// What a support file grants: coins and crystals set to or increased by the given
// amounts, applied to g_nCoins / g_nCrystals in the order set coins, add coins, set
// crystals, add crystals, with a text telling the player what changed (the counts
// as applied, after the limits below).
#include <cstddef>
#include <cstdint>

struct sSupportGrant {
  uint64_t nSetCoins;
  uint64_t nAddCoins;
  int32_t nSetCrystals;
  int32_t nAddCrystals;
};

// Size of the text ApplySupportGrant writes, terminator included.
constexpr std::size_t kSupportGrantTextSize = 256;

// False (nothing changed, text empty) when the grant is all zero. Set and add
// alike, the counts stay within 0 ... 2^31 - 1 (a negative grant cannot take the
// player below zero).
bool ApplySupportGrant(const sSupportGrant& grant, char* text, std::size_t textSize);
