#pragma once
// Whether the player may buy an item now, the reason shown when not, and the
// purchase itself: the item is placed first and paid only once it lies on the
// field.
#include <cstddef>

#include "items/PowerUpType.h"
#include "engine/Types.h"

// Why an item cannot be bought, in the order the item description checks them.
enum ePowerUpRefusal {
  ePowerUpBuyable = 0,
  ePowerUpRefusedLittleOnes,   // nothing is sold in Little Ones mode
  ePowerUpRefusedLocked,       // story level not reached yet
  ePowerUpRefusedHealthFull,   // a health upgrade at full health
  ePowerUpRefusedHandItem,     // mallet, knife, spray or shoe already active
  ePowerUpRefusedLineItem,     // fan or pencil already active
  ePowerUpRefusedNoGum,        // every piece of gum lies on the field
  ePowerUpRefusedActive,       // the item's only node is still running
  ePowerUpRefusedCoins,
  ePowerUpRefusedCrystals,
};

ePowerUpRefusal GetPowerUpRefusal(ePowerUpType type);
inline bool IsPowerUpBuyable(ePowerUpType type) { return GetPowerUpRefusal(type) == ePowerUpBuyable; }
// The story level index + 1 at which the item is offered is below its unlock level.
bool IsPowerUpLocked(ePowerUpType type);

// The description's message line for the item ("Drag item to playing area to
// buy." or the reason). False (out empty) when it does not fit.
bool FormatPowerUpMessage(ePowerUpType type, char* out, size_t outSize);

// Places the item at the screen point (engine space) through the item manager
// and takes its price from g_nCoins or g_nCrystals. False, nothing charged, when
// it cannot be bought or the manager refuses it.
bool BuyPowerUp(ePowerUpType type, const engine::Vec2& where);
