/*
 * Checks that the reward list stops at 32 entries and that InitRewardInfo empties it for reuse.
 */
#include <gtest/gtest.h>

#include "play/RewardInfo.h"

namespace {

TEST(RewardInfo, KeepsThirtyTwoEntriesUntilCleared) {
  InitRewardInfo();
  for (int i = 0; i < 33; ++i) AddRewardInfo(100 + i, 200 + i, i + 1, 0);
  EXPECT_EQ(g_nNumRewardInfo, 32);
  // The 33rd entry is ignored, not written over an old one: slot 31 still holds i = 31, with 32
  // coins at x 131.
  const SRewardInfo& last = g_sRewardInfo[31];
  EXPECT_EQ(last.m_nCoins, 32);
  EXPECT_EQ(last.m_nCrystals, 0);
  EXPECT_EQ(last.m_nX, 131);
  EXPECT_EQ(last.m_nY, 231);

  InitRewardInfo();
  EXPECT_EQ(g_nNumRewardInfo, 0);
  EXPECT_EQ(g_sRewardInfo[31].m_nCoins, 0);
  AddRewardInfo(5, 6, 3, 1);
  EXPECT_EQ(g_nNumRewardInfo, 1);
  EXPECT_EQ(g_sRewardInfo[0].m_nCrystals, 1);
}

}  // namespace
