/*
 * Decides whether an item can be sold now, words the answer for the player and carries out the
 * sale. All three rest on GetPowerUpRefusal, which reads the game mode, health, purse and item
 * manager without changing them. BuyPowerUp asks it again at the moment of the drop, so an earlier
 * answer need not still hold.
 */
#include "items/PowerUpShop.h"

#include <cstdio>

#include "items/CPowerUpManager.h"
#include "globals/Globals.h"
#include "items/PowerUpCatalog.h"

namespace {

constexpr int kFullHealth = 100;

const char* RefusalText(ePowerUpRefusal refusal) {
  switch (refusal) {
    case ePowerUpBuyable:
      return "Drag item to playing area to buy.";
    case ePowerUpRefusedLittleOnes:
      return "Items not available in Little Ones mode.";
    case ePowerUpRefusedLocked:
      return "";  // formatted with the unlock level
    case ePowerUpRefusedHealthFull:
      return "Health is already full.";
    case ePowerUpRefusedHandItem:
      return "Knife, Spray, Mallet or Shoe item already active.";
    case ePowerUpRefusedLineItem:
      return "Fan or Pencil item already active.";
    case ePowerUpRefusedNoGum:
      return "No more gum available.";
    case ePowerUpRefusedActive:
      return "Item already active.";
    case ePowerUpRefusedCoins:
      return "Need more coins to buy item.";
    case ePowerUpRefusedCrystals:
      return "Need more crystals to buy item.";
  }
  return "";
}

}  // namespace

bool IsPowerUpLocked(ePowerUpType type) {
  const sPowerUpList* listing = GetPowerUpListing(type);
  // The level reached is a 0-based index, the unlock level 1-based. For the mallet, unlocked at
  // 10, index 8 gives 9 < 10 and is locked; index 9 gives 10 and is open.
  return g_eGameMode == eGameModeStory && listing && g_nLevelReached + 1 < listing->m_nUnlockLevel;
}

// The first reason that applies wins, so a player short of coins still reads about a busy group
// first.
ePowerUpRefusal GetPowerUpRefusal(ePowerUpType type) {
  const sPowerUpList* listing = GetPowerUpListing(type);
  // A number that is no item is not sold either.
  if (g_eGameMode == eGameModeLittleOnes || !listing) return ePowerUpRefusedLittleOnes;
  if (IsPowerUpLocked(type)) return ePowerUpRefusedLocked;
  if (IsHealthPowerUp(type) && g_nHealthLeft >= kFullHealth) return ePowerUpRefusedHealthFull;
  const CPowerUpManager* manager = CPowerUpManager::GetManager();
  if (IsHandPowerUp(type) && manager->IsHandItemActive()) return ePowerUpRefusedHandItem;
  if (IsLinePowerUp(type) && manager->IsLineItemActive()) return ePowerUpRefusedLineItem;
  // Both groups are known to be free here, so this can only mean that no node of the type is
  // waiting in the pool.
  if (!manager->IsPowerUpAvail(type)) return type == ePowerUpGum ? ePowerUpRefusedNoGum : ePowerUpRefusedActive;
  if (listing->m_bCoins && g_nCoins < listing->m_nPrice) return ePowerUpRefusedCoins;
  if (!listing->m_bCoins && g_nCrystals < listing->m_nPrice) return ePowerUpRefusedCrystals;
  return ePowerUpBuyable;
}

bool FormatPowerUpMessage(ePowerUpType type, char* out, size_t outSize) {
  if (!out || outSize == 0) return false;
  const ePowerUpRefusal refusal = GetPowerUpRefusal(type);
  const int n = refusal == ePowerUpRefusedLocked
                    ? std::snprintf(out, outSize, "Need to reach level %d to unlock item.",
                                    GetPowerUpListing(type)->m_nUnlockLevel)
                    : std::snprintf(out, outSize, "%s", RefusalText(refusal));
  // snprintf returns the length without the closing zero, so the 33 characters of the buy text
  // need an outSize of at least 34. Cut text is cleared rather than shown.
  if (n >= 0 && static_cast<size_t>(n) < outSize) return true;
  out[0] = '\0';
  return false;
}

bool BuyPowerUp(ePowerUpType type, const engine::Vec2& where) {
  if (!IsPowerUpBuyable(type)) return false;
  if (!CPowerUpManager::GetManager()->ActivatePowerUp(type, where)) return false;
  const sPowerUpList* listing = GetPowerUpListing(type);
  // The refusal check has already compared the price with this same purse, so the balance cannot
  // drop below zero.
  if (listing->m_bCoins)
    g_nCoins -= listing->m_nPrice;
  else
    g_nCrystals -= listing->m_nPrice;
  return true;
}
