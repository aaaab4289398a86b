/*
 * Holds the fixed item listings and finds one by using the type number as the row index, so a row
 * out of place would give an item another's price and unlock level.
 */
#include "items/PowerUpCatalog.h"

const sPowerUpList g_sPowerUpCatalog[kNumPowerUpTypes] = {
    {ePowerUpGum, 5, 200, true, 2},
    {ePowerUpHealth1, 1, 2, false, 4},
    {ePowerUpPencil, 1, 600, true, 6},
    {ePowerUpCamera, 1, 800, true, 8},
    {ePowerUpMallet, 1, 500, true, 10},
    {ePowerUpKnife, 1, 1200, true, 13},
    {ePowerUpSpray, 5, 6, false, 15},
    {ePowerUpHealth2, 1, 6, false, 17},
    {ePowerUpShoe, 1, 800, true, 19},
    {ePowerUpFan, 1, 10, false, 23},
    {ePowerUpFirecracker, 1, 4, false, 24},
};

const sPowerUpList* GetPowerUpListing(int type) {
  return IsValidPowerUpType(type) ? &g_sPowerUpCatalog[type] : nullptr;
}
