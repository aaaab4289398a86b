/*
 * Floats coin numbers with a fixed set of labels and actions that are built once and used again.
 * Update first takes finished numbers off the scene, which frees their slots, then starts waiting
 * rewards from g_sRewardInfo and empties that table. The front of m_nRunning lists the busy slots,
 * and each slot's m_bBusy must agree with it.
 */
#include "play/RewardPool.h"

#include <algorithm>
#include <cstdio>

#include "play/ReleaseAction.h"
#include "play/RewardInfo.h"
#include "engine/FadeOut.h"
#include "engine/LabelBMFont.h"
#include "engine/MoveBy.h"
#include "engine/Sequence.h"
#include "zidoda/MobLayout.h"

using namespace ZidOda;

namespace {

constexpr float kRiseSeconds = 0.2f;
constexpr float kFadeSeconds = 0.2f;
constexpr int kRise = 48;

}  // namespace

// Also serves a pool whose Create stopped halfway: slots it did not reach still hold null
// pointers.
RewardPool::~RewardPool() {
  for (SSlot& slot : m_Slots) {
    ReleaseAction(slot.m_pAction);
    if (slot.m_pLabel) slot.m_pLabel->release();
  }
}

bool RewardPool::Create(engine::Node* pScene, int z, const char* szFontPath, const engine::Rgb& color) {
  m_pScene = pScene;
  m_nZ = z;
  const float rise = static_cast<float>(MobScaleCoord(kRise, g_fPosScaleY));
  for (SSlot& slot : m_Slots) {
    // Room for the longest number, so a new one reuses the glyph storage.
    slot.m_pLabel = engine::LabelBMFont::create("-0000000000", szFontPath);
    if (!slot.m_pLabel) return false;
    slot.m_pLabel->retain();
    slot.m_pLabel->setColor(color);
    slot.m_pAction = engine::Sequence::create(
        {engine::MoveBy::create(kRiseSeconds, engine::Vec2(0, rise)), engine::FadeOut::create(kFadeSeconds)});
    slot.m_pAction->retain();
  }
  return true;
}

void RewardPool::Update() {
  // Comes before the early return, so old numbers leave the scene even when no reward is pending.
  RemoveFinished();
  if (g_nNumRewardInfo == 0) return;
  const int pending = std::clamp(g_nNumRewardInfo, 0, kMaxRewardInfo);
  for (int i = 0; i < pending && m_nNumRunning < kMaxLabels; ++i) {
    const SRewardInfo& info = g_sRewardInfo[i];
    Add(info.m_nCoins, info.m_nX, info.m_nY);
  }
  InitRewardInfo();
}

void RewardPool::RemoveFinished() {
  // Closes the gaps in place and keeps the start order: with slots 0, 1, 2 running and 1 finished,
  // the list becomes 0, 2.
  int kept = 0;
  for (int i = 0; i < m_nNumRunning; ++i) {
    SSlot& slot = m_Slots[m_nRunning[i]];
    if (slot.m_pAction->isDone()) {
      slot.m_pLabel->removeFromParent(true);
      slot.m_bBusy = false;
    } else {
      m_nRunning[kept++] = m_nRunning[i];
    }
  }
  m_nNumRunning = kept;
}

void RewardPool::Add(int nCoins, int x, int y) {
  int free = 0;
  while (free < kMaxLabels && (m_Slots[free].m_bBusy || !m_Slots[free].m_pLabel)) ++free;
  if (free == kMaxLabels) return;
  SSlot& slot = m_Slots[free];
  char text[16] = "";
  // A reward of 0 coins still takes a slot, but with an empty text.
  if (nCoins != 0) std::snprintf(text, sizeof(text), "%d", nCoins);
  engine::LabelBMFont* label = slot.m_pLabel;
  label->setString(text);
  // The slot's last fade left the label transparent, so it must be made opaque again.
  label->setOpacity(255);
  MobSetNodePosAnchorScaleCommon(label, x, y, 0.5f, 0.5f, 1, 1);
  m_pScene->addChild(label, m_nZ);
  label->runAction(slot.m_pAction);
  slot.m_bBusy = true;
  m_nRunning[m_nNumRunning++] = free;
}
