/*
 * Lets the zibble code ask about items and start their clocks by plain number or pointer, passing
 * the calls on to the one CPowerUpManager. Numbers are checked before they are cast to
 * ePowerUpType, and null items are answered here. It keeps no state of its own.
 */
#include "play/ZibbleItems.h"

#include "items/CPowerUp.h"
#include "items/CPowerUpManager.h"
#include "items/PowerUpType.h"

static_assert(kItemGum == ePowerUpGum && kItemPencil == ePowerUpPencil && kItemCamera == ePowerUpCamera &&
                  kItemMallet == ePowerUpMallet && kItemKnife == ePowerUpKnife && kItemSpray == ePowerUpSpray &&
                  kItemShoe == ePowerUpShoe && kItemFan == ePowerUpFan && kItemFirecracker == ePowerUpFirecracker,
              "the zibbles' item numbers are the item kinds'");

bool IsZibbleItemActive(int itemType) {
  // The check comes first, so that a number like -1 never reaches the manager and counts as not
  // active.
  return IsValidPowerUpType(itemType) &&
         CPowerUpManager::GetManager()->IsPowerUpActive(static_cast<ePowerUpType>(itemType));
}

int GetZibbleTouchRadius() { return CPowerUpManager::GetManager()->GetTouchRadius(); }

int GetZibbleHitStrength() { return CPowerUpManager::GetManager()->GetHitStrength(); }

void StartZibbleItemClock(int itemType) {
  if (IsValidPowerUpType(itemType)) {
    CPowerUpManager::GetManager()->SetDelayedStart(static_cast<ePowerUpType>(itemType), false);
  }
}

void StartZibbleItemClock(CPowerUp* item) {
  if (item) CPowerUpManager::GetManager()->SetDelayedStart(item, false);
}

// The -1 for no item is ePowerUpNone, which IsZibbleItemActive answers with false.
int GetZibbleItemType(const CPowerUp* item) { return item ? item->GetType() : -1; }

engine::Vec2 GetZibbleItemPosition(const CPowerUp* item) { return item ? item->getPosition() : engine::Vec2(); }
