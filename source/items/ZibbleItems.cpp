#include "ZibbleItems.h"

#include "CPowerUp.h"
#include "CPowerUpManager.h"

bool IsZibbleItemActive(int itemType) {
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

int GetZibbleItemType(const CPowerUp* item) { return item ? item->GetType() : -1; }

engine::Vec2 GetZibbleItemPosition(const CPowerUp* item) { return item ? item->getPosition() : engine::Vec2(); }
