/*
 * Supplies the item popup with fixed texts, picture names and price colours. Texts and pictures
 * come from a table indexed by type, while the colour follows the currency in the catalog, so a
 * change of currency there recolours the price without an edit here.
 */
#include "items/PowerUpShopTable.h"

#include "items/PowerUpCatalog.h"

namespace {

constexpr engine::Rgb kGold(251, 190, 0);
constexpr engine::Rgb kPurple(180, 72, 255);
constexpr engine::Rgb kDimGold(126, 108, 52);
constexpr engine::Rgb kDimPurple(88, 73, 99);

// Rows stand in type order, as the lookup indexes them directly. The line breaks inside the
// descriptions are part of the text shown.
const SPowerUpShopInfo kShop[kNumPowerUpTypes] = {
    {"CHEWING GUM", "ui_item_gum",
     "Place gum anywhere and zibbles\nthat walk into it will be stuck for a\nshort period. Gum lasts 15 seconds.",
     "items/powerup_gum_2.png"},
    {"HEALTH UPGRADE 1", "ui_item_health_1", "Adds 20 additional health points.", nullptr},
    {"PENCIL", "ui_item_pencil", "The pencil will block\nzibbles from attacking you\nfor 5 seconds.",
     "items/powerup_pencil_small.png"},
    {"CAMERA FLASH", "ui_item_camera",
     "The bright flash from the camera\nwill freeze all zibbles on the screen\nfor 5 seconds.", nullptr},
    {"KITCHEN MALLET", "ui_item_mallet",
     "The mallet has twice the radius\nand power of your finger! You can\nslam it down on zibbles 15 times.",
     nullptr},
    {"KITCHEN KNIFE", "ui_item_knife",
     "For 5 seconds you can swipe\nyour finger across the screen to\nslice up multiple zibbles at a time.",
     nullptr},
    {"BUG SPRAY", "ui_item_spray",
     "Spray any area and for a\nshort amount of time the zibbles\nthat walk into that area will die.", nullptr},
    {"HEALTH UPGRADE 2", "ui_item_health_2", "Replenishes health completely!", nullptr},
    {"SHOE", "ui_item_shoe",
     "The shoe has three times the radius\nand power of your finger! You can\nslam it down on zibbles 15 times.",
     nullptr},
    {"FAN", "ui_item_fan", "The fan will slice all space\nzibbles that walk into it\nfor 15 seconds.", nullptr},
    {"FIRECRACKER", "ui_item_firecracker", "Eliminates everything on the\nscreen instantly!",
     "items/powerup_firecracker.png"},
};

}  // namespace

// There is no range check, unlike in GetPowerUpListing: the caller must pass a type from 0 to 10.
const SPowerUpShopInfo& GetPowerUpShopInfo(ePowerUpType type) { return kShop[type]; }

engine::Rgb GetPowerUpPriceColour(ePowerUpType type, bool bDim) {
  const sPowerUpList* listing = GetPowerUpListing(type);
  // A type without a listing counts as priced in coins and gets gold. The spray, sold for
  // crystals, gets purple, or the dim purple when bDim is set.
  const bool coins = !listing || listing->m_bCoins;
  if (coins) return bDim ? kDimGold : kGold;
  return bDim ? kDimPurple : kPurple;
}
