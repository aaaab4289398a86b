/*
 * Flies a crystal icon to the counter and adds the crystal to the global count when it lands.
 * Create builds the nodes and two reusable actions, Start launches them on the icon, and Check has
 * to be called regularly because only it notices a landing. The scene holds the icon and the
 * sparkle through plain pointers here, so it must outlive any use of them, while the actions are
 * retained by this object.
 */
#include "play/CrystalFlight.h"

#include <cstdio>

#include "globals/Globals.h"
#include "play/ReleaseAction.h"
#include "engine/MoveTo.h"
#include "engine/ScaleTo.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/CMobSpriteSheet.h"
#include "zidoda/MobDesignPoint.h"
#include "zidoda/MobLayout.h"

using namespace ZidOda;

namespace {

constexpr float kFlightSeconds = 1.0f;
constexpr int kAnimFps = 15;

}  // namespace

CrystalFlight::~CrystalFlight() {
  ReleaseAction(m_pCrystalMove);
  ReleaseAction(m_pCrystalScale);
  ReleaseAction(m_pCrystalMoveAction);
  ReleaseAction(m_pCrystalScaleAction);
}

bool CrystalFlight::Create(engine::Node* pScene, int iconZ, int sparkleZ, bool bSurvival) {
  m_pCrystalMove = engine::MoveTo::create(kFlightSeconds, MobDesignPoint(340, 42));
  m_pCrystalScale = engine::ScaleTo::create(kFlightSeconds, 1.0f);
  if (!m_pCrystalMove || !m_pCrystalScale) return false;
  m_pCrystalMove->retain();
  m_pCrystalScale->retain();

  char path[512];
  std::snprintf(path, sizeof(path), "%s/%s", g_szAppImageResDir, "ui_crystal.png");
  m_pCrystalIcon = CMobSprite::create(path);
  if (!m_pCrystalIcon) return false;
  pScene->addChild(m_pCrystalIcon, iconZ);
  MobSetNodePosAnchorScaleContent(m_pCrystalIcon, 384, 90, 0.5f, 0.5f, 1, 1);
  m_pCrystalIcon->setVisible(false);

  // Outside Survival the sparkle stays null, and a landing pays without it.
  if (!bSurvival) return true;
  m_pCrystalWinAnim = CreateAnimation("ui_crystal_win.plist", false);
  if (!m_pCrystalWinAnim || m_pCrystalWinAnim->getFrames().empty()) {
    m_pCrystalWinAnim = nullptr;  // an autoreleased sheet without frames goes with the frame
    return false;
  }
  MobSetNodePosAnchor(m_pCrystalWinAnim, 340, 42, 0.5f, 0.5f);
  m_pCrystalWinAnim->setScale(1.6f * g_fContentScaleX);
  m_pCrystalWinAnim->setVisible(false);
  pScene->addChild(m_pCrystalWinAnim, sparkleZ);
  return true;
}

void CrystalFlight::Start() {
  // Create makes both actions before the icon, so an icon here means the actions exist too.
  if (!m_pCrystalIcon) return;
  // Paying first keeps the earlier crystal from being lost when its flight is cut short.
  if (m_pCrystalMoveAction || m_pCrystalScaleAction) PayCrystal();  // the earlier flight lands at once
  MobSetNodePosAnchor(m_pCrystalIcon, 384, 90, 0.5f, 0.5f);
  m_pCrystalIcon->setScale(0.2f);
  m_pCrystalIcon->setVisible(true);
  m_pCrystalMoveAction = m_pCrystalIcon->runAction(m_pCrystalMove);
  // A reference for the running flight, separate from the one Create took, so landing can release
  // it and leave the action reusable.
  m_pCrystalMoveAction->retain();
  m_pCrystalScaleAction = m_pCrystalIcon->runAction(m_pCrystalScale);
  m_pCrystalScaleAction->retain();
}

void CrystalFlight::PayCrystal() {
  if (m_pCrystalIcon) {
    m_pCrystalIcon->stopAllActions();
    m_pCrystalIcon->setVisible(false);
  }
  ReleaseAction(m_pCrystalMoveAction);
  ReleaseAction(m_pCrystalScaleAction);
  g_nCrystals += 1;
  if (m_pCrystalWinAnim) {
    m_pCrystalWinAnim->setVisible(true);
    m_pCrystalWinAnim->play(eAnimPlayOnce, kAnimFps, 1);
  }
}

void CrystalFlight::Check() {
  // Both actions must be done; PayCrystal then drops them, so later checks do not pay the same
  // flight twice.
  if (m_pCrystalMoveAction && m_pCrystalScaleAction && m_pCrystalMoveAction->isDone() &&
      m_pCrystalScaleAction->isDone())
    PayCrystal();
  if (m_pCrystalWinAnim && m_pCrystalWinAnim->isVisible() &&
      m_pCrystalWinAnim->getCurFrame() == m_pCrystalWinAnim->getFrameCount()) {
    m_pCrystalWinAnim->stop();
    m_pCrystalWinAnim->setVisible(false);
  }
}
