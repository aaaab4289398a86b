/*
 * Hands a level's plain int types on to the zibble classes, checking each before the cast so an
 * unknown number does nothing.
 */
#include "play/CZibbleQueueTarget.h"

#include "play/CZibble.h"
#include "play/CZibbleManager.h"

void CZibbleQueueTarget::CacheAnimations(int type) {
  if (IsValidZibbleType(type)) CZibble::cacheAnimations(static_cast<eZibbleType>(type));
}

bool CZibbleQueueTarget::QueueZibble(int type, float delay) {
  return IsValidZibbleType(type) &&
         CZibbleManager::GetManager()->QueueZibble(static_cast<eZibbleType>(type), delay);
}
