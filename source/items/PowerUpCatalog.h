#pragma once
// The item list of a level: how many nodes of each item the pool holds, what an
// item costs and in which currency, and from which story level it is offered.
#include "items/PowerUpType.h"

struct sPowerUpList {
  int m_nType;         // ePowerUpType
  int m_nPoolCount;    // item nodes created per level
  int m_nPrice;
  bool m_bCoins;       // false: paid in crystals
  int m_nUnlockLevel;  // 1-based story level that must have been reached
};

// One entry per type, in type order.
extern const sPowerUpList g_sPowerUpCatalog[kNumPowerUpTypes];

// The catalog entry of a type; null outside 0..10.
const sPowerUpList* GetPowerUpListing(int type);
