#include "ZibbleItems.h"

// Each body stands for the item manager's operation named in its note.

bool IsZibbleItemActive(int /*itemType*/) {
  return false;  // CPowerUpManager::GetManager()->IsPowerUpActive(itemType)
}

int GetZibbleTouchRadius() {
  return kBareTouchRadius;  // CPowerUpManager::GetManager()->m_nTouchRadius
}

int GetZibbleHitStrength() {
  return kBareHitStrength;  // CPowerUpManager::GetManager()->m_nHitStrength
}

void StartZibbleItemClock(int /*itemType*/) {
  // CPowerUpManager::GetManager()->SetDelayedStart((ePowerUpType)itemType, false)
}

void StartZibbleItemClock(CPowerUp* /*item*/) {
  // CPowerUpManager::GetManager()->SetDelayedStart(item, false)
}

int GetZibbleItemType(CPowerUp* /*item*/) {
  return -1;  // item ? item->m_eType : -1
}

engine::Vec2 GetZibbleItemPosition(CPowerUp* /*item*/) {
  return {};  // item->getPosition()
}
