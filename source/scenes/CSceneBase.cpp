/*
 * Runs a scene's state machine once per frame and manages what can lie over the scene: a settings
 * overlay, and a popup shade with its falling root. Opening either switches the scene's buttons
 * off and closing it switches them on again. The popup's drop action is held by a reference of its
 * own, taken in DropPopup and given back in CancelPopupAction, which the destructor, a new drop
 * and closing all go through.
 */
#include "scenes/CSceneBase.h"

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EaseBounceOut.h"
#include "engine/MoveTo.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobLayout.h"
#include "sound/SoundTable.h"

namespace {

constexpr int kDesignWidth = 768;
constexpr int kDesignHeight = 1024;

// A black rectangle over the whole design screen.
engine::Node* createShade(uint8_t alpha) {
  return CMobSprite::CreateTexture(0, 0, kDesignWidth, kDesignHeight, 0, 0, 0, alpha);
}

}  // namespace

CSceneBase::~CSceneBase() { CancelPopupAction(); }

bool CSceneBase::init() { return engine::Layer::init(); }

void CSceneBase::update(float dt) {
  // A clamp of 0 means none; with 0.033333335, a 0.2 s hitch reaches OnFrameStart and the handler
  // as 0.033333335.
  if (m_fFrameTimeClamp > 0 && dt > m_fFrameTimeClamp) dt = m_fFrameTimeClamp;
  OnFrameStart(dt);
  m_states.Run(*this, m_nState, dt);
}

void CSceneBase::onActivate() {
  engine::Layer::onActivate();
  scheduleUpdate();
}

void CSceneBase::onDeactivate() {
  unscheduleUpdate();
  engine::Layer::onDeactivate();
}

bool CSceneBase::ReplaceScene(engine::Scene* next, float fadeSeconds) {
  if (!next) return false;
  engine::Director& director = engine::Director::get();
  if (fadeSeconds > 0)
    director.replaceScene(next, fadeSeconds);
  else
    director.replaceScene(next);
  return true;
}

bool CSceneBase::SwitchToScene(eGameScene eScene, float fadeSeconds) {
  return ReplaceScene(SceneClassFactory(eScene), fadeSeconds);
}

bool CSceneBase::OpenOverlay(engine::Scene* overlay, bool& closeFlag) {
  if (!overlay) return false;
  SetSceneButtonsEnabled(false);
  // A flag left true from an earlier overlay would make CloseOverlayWhenFlagged remove this one at
  // its next call.
  closeFlag = false;
  addChild(overlay, kOverlayZ);
  m_pOverlay = overlay;
  return true;
}

bool CSceneBase::CloseOverlayWhenFlagged(bool closeFlag) {
  if (!m_pOverlay || !closeFlag) return false;
  engine::Scene* overlay = m_pOverlay;
  // Forgotten before the removal, so no later call can reach an overlay that is gone.
  m_pOverlay = nullptr;
  removeChild(overlay);
  SetSceneButtonsEnabled(true);
  return true;
}

bool CSceneBase::IsPopupDropping() const { return m_pPopupAction && !m_pPopupAction->isDone(); }

engine::Node* CSceneBase::OpenPopup(uint8_t shadeAlpha) {
  SetSceneButtonsEnabled(false);
  // A shade still up is reused with its old alpha; a second one would darken the scene twice.
  if (!m_pPopupShade) {
    m_pPopupShade = createShade(shadeAlpha);
    if (m_pPopupShade) addChild(m_pPopupShade, kPopupShadeZ);
  }
  return CreatePopupRoot(kPopupZ);
}

engine::Node* CSceneBase::CreatePopupRoot(int z) {
  engine::Node* root = engine::Node::create();
  if (!root) return nullptr;
  root->setPosition(0.0f, static_cast<float>(MobScaleCoord(kDesignHeight, ZidOda::g_fPosScaleY)));
  addChild(root, z);
  return root;
}

void CSceneBase::DropPopup(engine::Node* root) {
  if (!root) return;
  // One pointer tracks the drop, so an earlier action must be released before it is overwritten.
  CancelPopupAction();
  auto* move = engine::MoveTo::create(kPopupDropSeconds, engine::Vec2(0, 0));
  m_pPopupAction = root->runAction(engine::EaseBounceOut::create(move));
  if (m_pPopupAction) m_pPopupAction->retain();
  PlaySoundEffect(kSoundPopupOn);
}

void CSceneBase::ReleasePopupActionWhenDone() {
  if (m_pPopupAction && m_pPopupAction->isDone()) CancelPopupAction();
}

void CSceneBase::ClosePopup(engine::Node*& root) {
  CancelPopupAction();
  if (root) {
    root->removeFromParent();
    root = nullptr;
  }
  if (m_pPopupShade) {
    m_pPopupShade->removeFromParent();
    m_pPopupShade = nullptr;
  }
  // Comes after the root and shade are detached, since they use their textures until then.
  engine::Director::get().purgeCaches();
  SetSceneButtonsEnabled(true);
}

void CSceneBase::CancelPopupAction() {
  if (!m_pPopupAction) return;
  // Through the action manager: the root may already be gone.
  engine::Director::get().getActionManager().remove(m_pPopupAction);
  m_pPopupAction->release();
  m_pPopupAction = nullptr;
}
