#pragma once
// What zibbles (and the play code around them) ask of the items in play: which
// are active, the tap radius and strength they give, an item's kind and place,
// and the item clocks a zibble starts by stepping into gum or against the pencil
// line. A thin face over the item manager, in the item kinds' numbers: declared
// here for play, implemented by the items (items/ZibbleItems.cpp), so that play
// does not depend on them.
#include "engine/Types.h"

class CPowerUp;

// The item kinds' numbers (ePowerUpType); the implementation checks they agree.
constexpr int kItemGum = 0;
constexpr int kItemPencil = 2;
constexpr int kItemCamera = 3;
constexpr int kItemMallet = 4;
constexpr int kItemKnife = 5;
constexpr int kItemSpray = 6;
constexpr int kItemShoe = 8;
constexpr int kItemFan = 9;
constexpr int kItemFirecracker = 10;

bool IsZibbleItemActive(int itemType);
int GetZibbleTouchRadius();
int GetZibbleHitStrength();
// Starts the clock of every active item of the kind that waited for a zibble.
void StartZibbleItemClock(int itemType);
void StartZibbleItemClock(CPowerUp* item);
// Kind of an item, -1 for null; its position on screen (engine space, y up).
int GetZibbleItemType(const CPowerUp* item);
engine::Vec2 GetZibbleItemPosition(const CPowerUp* item);
