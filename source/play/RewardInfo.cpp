/*
 * Keeps rewards in a fixed table filled from the front; g_nNumRewardInfo is both the count and the
 * next free index.
 */
#include "play/RewardInfo.h"
#include "engine/StartValues.h"

SRewardInfo g_sRewardInfo[kMaxRewardInfo] = {};
int g_nNumRewardInfo = 0;
const engine::StartValues kStartValues(g_sRewardInfo, g_nNumRewardInfo);

void InitRewardInfo() {
  for (SRewardInfo& info : g_sRewardInfo) info = SRewardInfo{0, 0, 0, 0};
  g_nNumRewardInfo = 0;
}

// The position comes first here, but the record stores the payment first.
void AddRewardInfo(int x, int y, int coins, int crystals) {
  if (g_nNumRewardInfo >= kMaxRewardInfo) return;
  g_sRewardInfo[g_nNumRewardInfo++] = SRewardInfo{coins, crystals, x, y};
}
