#pragma once
// What zibbles (and the play code around them) ask of the items in play: which
// are active, the tap radius and strength they give, an item's kind and place,
// and the item clocks a zibble starts by stepping into gum or against the pencil
// line. A thin face over the item manager, in the item kinds' numbers.
#include "PowerUpType.h"
#include "engine/Types.h"

class CPowerUp;

constexpr int kItemGum = ePowerUpGum;
constexpr int kItemPencil = ePowerUpPencil;
constexpr int kItemCamera = ePowerUpCamera;
constexpr int kItemMallet = ePowerUpMallet;
constexpr int kItemKnife = ePowerUpKnife;
constexpr int kItemSpray = ePowerUpSpray;
constexpr int kItemShoe = ePowerUpShoe;
constexpr int kItemFan = ePowerUpFan;
constexpr int kItemFirecracker = ePowerUpFirecracker;

bool IsZibbleItemActive(int itemType);
int GetZibbleTouchRadius();
int GetZibbleHitStrength();
// Starts the clock of every active item of the kind that waited for a zibble.
void StartZibbleItemClock(int itemType);
void StartZibbleItemClock(CPowerUp* item);
// Kind of an item, -1 for null; its position on screen (engine space, y up).
int GetZibbleItemType(const CPowerUp* item);
engine::Vec2 GetZibbleItemPosition(const CPowerUp* item);
