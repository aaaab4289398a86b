#pragma once
// Floating coin rewards: where zibbles killed by the player died and what they
// paid, collected during a tick for the game scene to show as rising numbers.

struct SRewardInfo {
  int m_nCoins;
  int m_nCrystals;
  int m_nX;  // design-space position
  int m_nY;
};

constexpr int kMaxRewardInfo = 32;

extern SRewardInfo g_sRewardInfo[kMaxRewardInfo];
extern int g_nNumRewardInfo;

// Empties the table.
void InitRewardInfo();

// Appends one entry; when the table is full the reward is simply not shown
// (the caller has already credited it).
void AddRewardInfo(int x, int y, int coins, int crystals);
