// What a support file grants, applied in its fixed order with the text shown to
// the player (its last blank line removed).
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "globals/Globals.h"
#include "online/SupportGrant.h"

namespace {

// One grant with the balances around it. The numbers in grant are, in order, coins to set, coins
// to add, crystals to set and crystals to add, and a zero skips its step: {1000, 50, 0, 0} on 7
// coins sets 1000, adds 50 and ends at 1050 with no crystal text.
struct GrantCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  sSupportGrant grant;
  int32_t coinsBefore, crystalsBefore;
  int32_t coins, crystals;
  const char* text;
};

class SupportGrantCases : public ::testing::TestWithParam<GrantCase> {};

}  // namespace

// The balances are globals that the grant reads and changes, so both are set before the call.
TEST_P(SupportGrantCases, ApplyInOrderAndDescribeTheChange) {
  const GrantCase& c = GetParam();
  g_nCoins = c.coinsBefore;
  g_nCrystals = c.crystalsBefore;
  char text[kSupportGrantTextSize];
  EXPECT_TRUE(ApplySupportGrant(c.grant, text, sizeof text));
  EXPECT_EQ(g_nCoins, c.coins);
  EXPECT_EQ(g_nCrystals, c.crystals);
  EXPECT_STREQ(text, c.text);
}

// The capped cases work back from the limit: 2147483647 - 100 = 2147483547 coins and 2147483647 -
// 12 = 2147483635 crystals can still be added. Taking 50 from 12 crystals stops at 0, so the text
// says -12.
INSTANTIATE_TEST_SUITE_P(
    Grants, SupportGrantCases,
    ::testing::Values(
        GrantCase{"crystalsAdded", {0, 0, 0, 5}, 300, 12, 300, 17, "Added 5 crystals\nCrystals now set to 17"},
        GrantCase{"coinsSetThenAdded", {1000, 50, 0, 0}, 7, 3, 1050, 3,
                  "Coins set to 1000\n\nAdded 50 coins\nCoins now set to 1050"},
        GrantCase{"everything", {10, 5, 40, 2}, 0, 0, 15, 42,
                  "Coins set to 10\n\nAdded 5 coins\nCoins now set to 15\n\nCrystals set to 40\n\n"
                  "Added 2 crystals\nCrystals now set to 42"},
        // A count never wraps into the negative.
        GrantCase{"coinsStopAtTheTop", {0, 5000000000ull, 0, 0}, 100, 0, std::numeric_limits<int32_t>::max(), 0,
                  "Added 2147483547 coins\nCoins now set to 2147483647"},
        // Nor below zero, set or added.
        GrantCase{"negativeCrystalsSet", {0, 0, -5, 0}, 0, 12, 0, 0, "Crystals set to 0"},
        // The text tells what was applied, not what the file asked for.
        GrantCase{"coinsSetAboveTheTop", {5000000000ull, 0, 0, 0}, 100, 0, std::numeric_limits<int32_t>::max(), 0,
                  "Coins set to 2147483647"},
        GrantCase{"negativeCrystalsAdded", {0, 0, 0, -50}, 0, 12, 0, 0, "Added -12 crystals\nCrystals now set to 0"},
        GrantCase{"crystalsStopAtTheTop", {0, 0, 0, std::numeric_limits<int32_t>::max()}, 0, 12, 0,
                  std::numeric_limits<int32_t>::max(), "Added 2147483635 crystals\nCrystals now set to 2147483647"}),
    [](const ::testing::TestParamInfo<GrantCase>& info) { return std::string(info.param.name); });

TEST(SupportGrant, NothingGrantedChangesNothing) {
  g_nCoins = 12;
  g_nCrystals = 34;
  // The old text shows that the buffer is emptied even when false is returned.
  char text[kSupportGrantTextSize] = "old";
  EXPECT_FALSE(ApplySupportGrant({0, 0, 0, 0}, text, sizeof text));
  EXPECT_EQ(g_nCoins, 12);
  EXPECT_EQ(g_nCrystals, 34);
  EXPECT_STREQ(text, "");
}

TEST(SupportGrant, ATextLongerThanItsBufferIsCutNotOverrun) {
  char text[24 + 1] = {};
  text[24] = 'X';  // guard, outside the size passed
  // The whole text needs more than 24 bytes, so 23 characters and the terminator are kept; the cut
  // does not turn the result into false.
  EXPECT_TRUE(ApplySupportGrant({10, 5, 40, 2}, text, 24));
  EXPECT_EQ(std::string(text).size(), 23u);
  EXPECT_EQ(text[24], 'X');
}
