#pragma once
// What the item popup shows of each item: its name, the base name of its
// pictures (the icon "items/<base>.png", the big picture "items/<base>_big.png"),
// its description and the picture dragged onto the field.
#include "items/PowerUpType.h"
#include "engine/Types.h"

struct SPowerUpShopInfo {
  const char* m_szName;
  const char* m_szBase;
  const char* m_szDescription;
  const char* m_szDragPicture;  // under the image folder; null: the icon itself
};

// The entry of a type 0..10.
const SPowerUpShopInfo& GetPowerUpShopInfo(ePowerUpType type);

// Colour of the item's price: gold for coins, purple for crystals, each dimmed
// when the item cannot be bought.
engine::Rgb GetPowerUpPriceColour(ePowerUpType type, bool bDim);
