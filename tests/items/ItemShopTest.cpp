// Whether an item can be bought, the reason the description gives when not, and
// what a purchase costs.
#include <functional>
#include <string>

#include "globals/Globals.h"
#include "ItemWorld.h"
#include "items/PowerUpShop.h"

namespace itemtest {
namespace {

using ItemShop = ItemWorld;

// The EXPECT records a failure but doesn't stop, so the text is still returned. The buffer has to
// hold the longest message used below.
std::string Message(ePowerUpType type) {
  char text[96];
  EXPECT_TRUE(FormatPowerUpMessage(type, text, sizeof text));
  return text;
}

TEST_F(ItemShop, EachRefusalHasItsReason) {
  // The setup function gets the fixture itself, so that a row can drop items as well as change
  // globals.
  struct Case {
    const char* what;
    std::function<void(ItemShop&)> setUp;
    ePowerUpType type;
    const char* message;
  };
  // The level counter starts at 0, so 0 means level 1 and 22 means level 23, one short of 24. The
  // last row breaks two rules at once and fixes their order: the lock is named before the missing
  // coins.
  const Case cases[] = {
      {"enough of both", [](ItemShop&) {}, ePowerUpGum, "Drag item to playing area to buy."},
      {"Little Ones", [](ItemShop&) { g_eGameMode = eGameModeLittleOnes; }, ePowerUpGum,
       "Items not available in Little Ones mode."},
      {"first level", [](ItemShop&) { g_nLevelReached = 0; }, ePowerUpGum, "Need to reach level 2 to unlock item."},
      {"one short", [](ItemShop&) { g_nLevelReached = 22; }, ePowerUpFirecracker,
       "Need to reach level 24 to unlock item."},
      {"Survival has no locks", [](ItemShop&) { g_eGameMode = eGameModeSurvival; g_nLevelReached = 0; },
       ePowerUpFirecracker, "Drag item to playing area to buy."},
      {"full health", [](ItemShop&) { g_nHealthLeft = 100; }, ePowerUpHealth1, "Health is already full."},
      {"full health", [](ItemShop&) { g_nHealthLeft = 100; }, ePowerUpHealth2, "Health is already full."},
      {"mallet in hand", [](ItemShop& t) { t.Drop(ePowerUpMallet); }, ePowerUpKnife,
       "Knife, Spray, Mallet or Shoe item already active."},
      {"mallet in hand", [](ItemShop& t) { t.Drop(ePowerUpMallet); }, ePowerUpSpray,
       "Knife, Spray, Mallet or Shoe item already active."},
      {"mallet in hand", [](ItemShop& t) { t.Drop(ePowerUpMallet); }, ePowerUpPencil,
       "Drag item to playing area to buy."},
      {"pencil down", [](ItemShop& t) { t.Drop(ePowerUpPencil); }, ePowerUpFan, "Fan or Pencil item already active."},
      {"five gum pieces", [](ItemShop& t) { for (int i = 0; i < 5; ++i) t.Drop(ePowerUpGum); }, ePowerUpGum,
       "No more gum available."},
      {"blast running", [](ItemShop& t) { t.Drop(ePowerUpFirecracker); }, ePowerUpFirecracker,
       "Item already active."},
      {"199 coins", [](ItemShop&) { g_nCoins = 199; }, ePowerUpGum, "Need more coins to buy item."},
      {"5 crystals", [](ItemShop&) { g_nCrystals = 5; }, ePowerUpSpray, "Need more crystals to buy item."},
      {"locked and poor", [](ItemShop&) { g_nLevelReached = 0; g_nCoins = 0; }, ePowerUpGum,
       "Need to reach level 2 to unlock item."},
  };
  for (const Case& c : cases) {
    // A row leaves its mode, level, purse and items behind, so every row starts again from ample
    // money, half health and nothing active. The row's own setup has to come last, or these lines
    // would undo it.
    SetUpScreen();
    g_nCoins = 10000;
    g_nCrystals = 100;
    g_nHealthLeft = 50;
    items->StopAll();
    c.setUp(*this);
    EXPECT_EQ(Message(c.type), c.message) << c.what;
    // An item is buyable exactly when its message is the invitation to drag it. Checking both
    // keeps the two functions in step when a rule changes.
    EXPECT_EQ(IsPowerUpBuyable(c.type), std::string(c.message) == "Drag item to playing area to buy.") << c.what;
  }
}

TEST_F(ItemShop, BuyingTakesThePriceInItsCurrencyOnceTheItemLies) {
  g_nHealthLeft = 50;
  g_nCoins = 1000;
  g_nCrystals = 10;
  EXPECT_TRUE(BuyPowerUp(ePowerUpGum, Design(300, 600)));
  EXPECT_EQ(g_nCoins, 800);
  EXPECT_EQ(g_nCrystals, 10);
  // The boost is paid with 2 crystals and leaves the coins alone, just as the gum left the
  // crystals.
  EXPECT_TRUE(BuyPowerUp(ePowerUpHealth1, Design(300, 600)));
  EXPECT_EQ(g_nCrystals, 8);
  EXPECT_TRUE(items->IsPowerUpActive(ePowerUpGum));
  EXPECT_TRUE(items->IsPowerUpActive(ePowerUpHealth1));

  // Exactly the price is enough; a coin short is not, and costs nothing.
  g_nCoins = 600;
  EXPECT_TRUE(BuyPowerUp(ePowerUpPencil, Design(300, 600)));
  EXPECT_EQ(g_nCoins, 0);
  g_nCoins = 499;
  // The mallet costs 500, so 499 is one short.
  EXPECT_FALSE(BuyPowerUp(ePowerUpMallet, Design(300, 600)));
  EXPECT_EQ(g_nCoins, 499);
  EXPECT_FALSE(items->IsPowerUpActive(ePowerUpMallet));

  // Refused by the item manager: nothing charged either.
  g_nCrystals = 100;
  // The pencil bought above is still down, and the fan can't join it. The 100 crystals rule out
  // the price as the reason.
  EXPECT_FALSE(BuyPowerUp(ePowerUpFan, Design(300, 600)));
  EXPECT_EQ(g_nCrystals, 100);
}

TEST_F(ItemShop, AMessageThatDoesNotFitIsLeftEmpty) {
  g_nLevelReached = 0;
  // The buffer starts as "x" to show that a failed call really empties it. Its 8 bytes hold seven
  // characters and the terminator, far fewer than the unlock message needs.
  char text[8] = "x";
  EXPECT_FALSE(FormatPowerUpMessage(ePowerUpGum, text, sizeof text));
  EXPECT_STREQ(text, "");
  // A null buffer is refused even when the size given is not zero.
  EXPECT_FALSE(FormatPowerUpMessage(ePowerUpGum, nullptr, 8));
}

}  // namespace
}  // namespace itemtest
