#pragma once
// What zibbles ask of the items in play: which are active, the tap radius and
// strength they give, their positions, and the item clocks a zibble starts by
// stepping into gum or against the pencil line. Until the item manager exists
// the answers are those of a field without items.
#include "engine/Types.h"

class CPowerUp;

// Item kinds, numbered as the item manager numbers them.
constexpr int kItemGum = 0;
constexpr int kItemPencil = 2;
constexpr int kItemCamera = 3;
constexpr int kItemMallet = 4;
constexpr int kItemKnife = 5;
constexpr int kItemSpray = 6;
constexpr int kItemShoe = 8;
constexpr int kItemFan = 9;
constexpr int kItemFirecracker = 10;

// Tap radius and hit strength without a mallet or shoe.
constexpr int kBareTouchRadius = 24;
constexpr int kBareHitStrength = 1;

bool IsZibbleItemActive(int itemType);
int GetZibbleTouchRadius();
int GetZibbleHitStrength();
// Starts the clock of every active item of the kind that waited for a zibble.
void StartZibbleItemClock(int itemType);
void StartZibbleItemClock(CPowerUp* item);
// Kind of an item, -1 for null; its position on screen (engine space, y up).
int GetZibbleItemType(CPowerUp* item);
engine::Vec2 GetZibbleItemPosition(CPowerUp* item);
