/*
 * Runs a label through a move, hold, move and gap sequence and restarts it when polled.
 * LoadTickerTape begins a cycle, UpdateTickerTape begins the next once the stored action is done,
 * and both go through CreateAction, which first drops the old action so that at most one is held.
 */
#include "zidoda/CMobTickerTape.h"

#include <cstdlib>

#include "engine/ActionManager.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "zidoda/CMobShadowLabelBMFont.h"
#include "zidoda/MobDesignPoint.h"
#include "zidoda/MobString.h"

namespace {

constexpr float kScrollSeconds = 4.0f;
constexpr float kHoldSeconds = 2.6f;
constexpr float kGapSeconds = 0.8f;

}  // namespace

CMobTickerTape* CMobTickerTape::create(CMobShadowLabelBMFont* label) { return new CMobTickerTape(label); }

CMobTickerTape::CMobTickerTape(CMobShadowLabelBMFont* label) : m_pLabel(label) {}

CMobTickerTape::~CMobTickerTape() {
  DestroyAction();
  std::free(m_szText);
}

// New positions are read when CreateAction next builds a cycle.
void CMobTickerTape::SetScrollPositions(int y, int startX, int centerX, int endX) {
  m_nY = y;
  m_nStartX = startX;
  m_nCenterX = centerX;
  m_nEndX = endX;
}

void CMobTickerTape::LoadTickerTape(const char* text) {
  std::free(m_szText);
  m_szText = MobStrDup(text);
  if (!m_pLabel) return;
  if (m_szText) {
    m_pLabel->setVisible(true);
    m_pLabel->setString(m_szText);
    CreateAction();
  } else {
    m_pLabel->setVisible(false);
    DestroyAction();
  }
}

void CMobTickerTape::UpdateTickerTape() {
  if (m_pAction && m_pAction->isDone()) CreateAction();
}

void CMobTickerTape::CreateAction() {
  DestroyAction();
  if (!m_pLabel) return;
  // MoveTo travels from where the label stands, so the start position must be set first.
  m_pLabel->setPosition(MobDesignPoint(m_nStartX, m_nY));
  m_pAction = m_pLabel->runAction(engine::Sequence::create({
      engine::MoveTo::create(kScrollSeconds, MobDesignPoint(m_nCenterX, m_nY)),
      engine::DelayTime::create(kHoldSeconds),
      engine::MoveTo::create(kScrollSeconds, MobDesignPoint(m_nEndX, m_nY)),
      engine::DelayTime::create(kGapSeconds),
  }));
  // The tape's own reference keeps the pointer valid for isDone and DestroyAction, whoever else
  // lets go of the action.
  if (m_pAction) m_pAction->retain();
}

void CMobTickerTape::DestroyAction() {
  if (!m_pAction) return;
  // A cycle still running would fight the next one over the label's position.
  // Stopped through the manager, which never touches the label (it may be gone).
  engine::Director::get().getActionManager().remove(m_pAction);
  m_pAction->release();
  m_pAction = nullptr;
}
