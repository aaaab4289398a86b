/*
 * Checks the achievement flags, the placeholder game network and the growth of the bonus coins.
 * The network calls have no effect other than a line in the debug log, so those tests point the
 * log at a temporary directory and compare its whole text. Achievement flags and the bonus credit
 * time are globals: a test that needs a certain starting value either sets it or relies on finding
 * it untouched.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>

#include "achievements/Achievements.h"
#include "achievements/BonusCoins.h"
#include "engine/FileUtils.h"
#include "support/TempDir.h"
#include "zidoda/CMobGameNetwork.h"
#include "zidoda/MobDebugLog.h"
#include "zidoda/MobTime.h"

namespace {

// The debug log switched on into a fresh document directory.
class GameNetworkLog : public ::testing::Test {
 protected:
  // Both settings must be in place before the first logging call, so that the log file is opened
  // in the temporary directory.
  GameNetworkLog() {
    engine::FileUtils::instance().setWritablePath(doc_.path());
    ZidOda::g_nLogLevel = kMobLogPlain;
  }
  // Returns the whole log so far. Buffered text is flushed first, since the file is read back by
  // name and not through the open handle; a null handle means there is nothing to flush. The name
  // follows the local date: tm_year 124, tm_mon 0 and tm_mday 5 give mob_log_2024_01_05.txt.
  std::string log() {
    if (g_hDefaultLogFile) std::fflush(g_hDefaultLogFile);
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char name[64];
    std::snprintf(name, sizeof name, "mob_log_%04d_%02d_%02d.txt", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return testsupport::TempDir::read(doc_.file(name));
  }
  testsupport::TempDir doc_;
};

}  // namespace

TEST(Achievements, FlagsOfTheNineAndEverythingElseCountsAsUnlocked) {
  // Valid indices are 0 to 8, so 9 is the first one past the end. Checking it reports unlocked,
  // while unlocking 9 or -1 must leave all flags alone. The loop below needs them to be false when
  // the test starts.
  const auto beyond = static_cast<eAchievements>(9);
  EXPECT_TRUE(CheckAchievement(beyond));
  UnlockAchievement(beyond);
  UnlockAchievement(static_cast<eAchievements>(-1));
  for (bool flag : g_bAchievementUnlocked) EXPECT_FALSE(flag);

  UnlockAchievement(eAchievement3);
  EXPECT_TRUE(CheckAchievement(eAchievement3));
  EXPECT_FALSE(CheckAchievement(eAchievement4));
  EXPECT_FALSE(CheckUnlockedAllAchievements());
  for (int a = 0; a < kNumAchievements; ++a) UnlockAchievement(static_cast<eAchievements>(a));
  EXPECT_TRUE(CheckUnlockedAllAchievements());
}

TEST_F(GameNetworkLog, PostingTwicePostsOnce) {
  ASSERT_NE(g_pAchievementIDs[eAchievement3], nullptr);
  PostAchievement(eAchievement3);
  // The first post set the flag, so this one must not reach the network, and the log keeps its
  // single line.
  PostAchievement(eAchievement3);
  EXPECT_TRUE(CheckAchievement(eAchievement3));
  EXPECT_EQ(log(), "Need to implement CMobGameNetwork::PostAchievement()\n");
  // Index 9 counts as already unlocked, so posting it adds no notice either.
  PostAchievement(static_cast<eAchievements>(9));
  EXPECT_EQ(log(), "Need to implement CMobGameNetwork::PostAchievement()\n");
}

TEST_F(GameNetworkLog, EveryOperationOnlyLeavesItsNotice) {
  CMobGameNetwork network;
  // Each name is paired with its call, and the same table builds the expected text. A single
  // comparison at the end therefore checks the wording, the order and that no call logs twice.
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"Login", [&] { network.Login(); }},
      {"Logout", [&] { network.Logout(); }},
      {"IsLoggedIn", [&] { EXPECT_FALSE(network.IsLoggedIn()); }},
      {"ShowGameNetwork", [&] { network.ShowGameNetwork(); }},
      {"ShowAchievements", [&] { network.ShowAchievements(); }},
      {"ShowLeaderboard", [&] { network.ShowLeaderboard("board"); }},
      {"PostScore", [&] { network.PostScore(12345, "board"); }},
      {"PostAchievement", [&] { network.PostAchievement("id", 100.0f); }},
  };
  std::string expected;
  for (const auto& [name, run] : operations) {
    run();
    expected += std::string("Need to implement CMobGameNetwork::") + name + "()\n";
  }
  EXPECT_EQ(log(), expected);
}

TEST(BonusCoins, GrowForTwoHoursFromTheCreditTime) {
  g_dwBonusCreditTime = 1'700'000'000u;
  EXPECT_EQ(CalculateBonusCoinsAt(g_dwBonusCreditTime), 0u);
  // The amount is elapsed x 10000 / 7200 in whole coins, so 3600 s give 5000. From 7200 s on it
  // stays at 10000.
  EXPECT_EQ(CalculateBonusCoinsAt(g_dwBonusCreditTime + 1), 1u);  // 10000 / 7200, truncated
  EXPECT_EQ(CalculateBonusCoinsAt(g_dwBonusCreditTime + 3600), 5000u);
  EXPECT_EQ(CalculateBonusCoinsAt(g_dwBonusCreditTime + 7200), 10000u);
  EXPECT_EQ(CalculateBonusCoinsAt(g_dwBonusCreditTime + 3 * 3600), 10000u);

  // This variant reads the real clock. Three hours is well past the cap, so a second ticking over
  // between the two calls cannot change the result.
  g_dwBonusCreditTime = GetTimeInSeconds() - 3 * 3600;
  EXPECT_EQ(CalculateBonusCoins(), 10000u);
}
