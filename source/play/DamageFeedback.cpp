/*
 * Shows damage and camera flashes as full-screen overlays that fade out, and shakes the play
 * layers after damage. Init must succeed before an effect is started; the Check methods then need
 * regular calls to hide finished overlays, and UpdateScreenShake needs one per tick. The shake's
 * strength comes only from the time left in a shared global, which StartDamageAction sets and each
 * update runs down.
 */
#include "play/DamageFeedback.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "globals/Globals.h"
#include "play/PlayfieldRest.h"
#include "play/ReleaseAction.h"
#include "sound/SoundTable.h"
#include "engine/FadeOut.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobRandom.h"

using namespace ZidOda;

namespace {

constexpr float kCameraFlashSeconds = 0.6f;
constexpr uint8_t kCameraFlashOpacity = 224;
// Shake amplitude per second left: the longest shake, 1.2 s at zero health, starts at 16 units.
constexpr float kShakeUnitsPerSecond = 16 / 1.2f;

// An overlay's effect once it is done, or at once when cancelled: stopped,
// released and the overlay hidden.
void FinishOverlayAction(CMobSprite* overlay, engine::Action*& action, bool cancel) {
  // Null or still running means nothing to do, so the Check methods can be called at any time.
  if (!action || (!cancel && !action->isDone())) return;
  if (cancel) overlay->stopAction(action);
  ReleaseAction(action);
  overlay->setVisible(false);
}

}  // namespace

DamageFeedback::~DamageFeedback() {
  if (m_pDamageFade) m_pDamageFade->release();
  if (m_pCameraFade) m_pCameraFade->release();
  ReleaseAction(m_pDamageAction);
  ReleaseAction(m_pFlashAction);
}

bool DamageFeedback::Init(engine::Node* pScene, engine::Node* pPlayfield, engine::Node* pZibbleLayer, int z) {
  m_pPlayfield = pPlayfield;
  m_pZibbleLayer = pZibbleLayer;
  m_pDamageFade = engine::FadeOut::create(kCameraFlashSeconds);
  // Two separate fades, because both overlays may be fading at once and the damage fade gets a new
  // duration on each hit.
  m_pCameraFade = engine::FadeOut::create(kCameraFlashSeconds);
  if (!m_pDamageFade || !m_pCameraFade) return false;
  m_pDamageFade->retain();
  m_pCameraFade->retain();

  m_pDamageOverlay = CMobSprite::CreateTexture(0, 0, 768, 1024, 255, 0, 0, 255);
  m_pFlashOverlay = CMobSprite::CreateTexture(0, 0, 768, 1024, 255, 255, 255, 192);
  if (!m_pDamageOverlay || !m_pFlashOverlay) return false;
  for (CMobSprite* overlay : {m_pDamageOverlay, m_pFlashOverlay}) {
    overlay->setVisible(false);
    pScene->addChild(overlay, z);
  }
  return true;
}

bool DamageFeedback::IsDamageActionRunning() const { return m_pDamageAction && !m_pDamageAction->isDone(); }
bool DamageFeedback::IsCameraActionRunning() const { return m_pFlashAction && !m_pFlashAction->isDone(); }

void DamageFeedback::PlayCough() const {
  static const int kAbove[] = {80, 65, 50, 40, 30, 20, 10};  // health above: cough 1..6, deep 1
  int sound = kSoundCough1;
  // Walks down the thresholds, one sound id per step, so the cough ids must be consecutive. Health
  // 45 passes 80, 65 and 50 and stops at 40, giving kSoundCough1 + 3; exactly 80 already gives the
  // second cough.
  for (int above : kAbove) {
    if (g_nHealthLeft > above) break;
    ++sound;
  }
  PlaySoundEffect(sound);
}

void DamageFeedback::StartDamageAction() {
  if (!m_pDamageOverlay) return;
  // A hit during a running fade restarts it without another cough, so quick hits do not pile up
  // sounds.
  if (IsDamageActionRunning()) CancelDamageAction();
  else PlayCough();
  // Covers a fade that has ended but that CheckDamageAction has not yet cleared.
  ReleaseAction(m_pDamageAction);

  // The clamp keeps the opacity below within a byte: 127 at full health, 255 at zero. Health 50
  // gives opacity 191, a fade of 0.45 s and a shake of 0.9 s.
  const int lost = 100 - std::clamp(g_nHealthLeft, 0, 100);
  m_pDamageOverlay->setOpacity(static_cast<uint8_t>(lost * 128 / 100 + 127));
  m_pDamageOverlay->setVisible(true);
  const float seconds = static_cast<float>(lost) * 0.3f / 100 + 0.3f;
  m_pDamageFade->setDuration(seconds);
  m_pDamageAction = m_pDamageOverlay->runAction(m_pDamageFade);
  m_pDamageAction->retain();
  g_fScreenShakeTime = 2 * seconds;
}

void DamageFeedback::CheckDamageAction() { FinishOverlayAction(m_pDamageOverlay, m_pDamageAction, false); }

void DamageFeedback::CancelDamageAction() { FinishOverlayAction(m_pDamageOverlay, m_pDamageAction, true); }

void DamageFeedback::StartCameraAction() {
  if (!m_pFlashOverlay) return;
  CancelCameraAction();
  PlaySoundEffect(kSoundCameraFlash);
  m_pFlashOverlay->setOpacity(kCameraFlashOpacity);
  m_pFlashOverlay->setVisible(true);
  m_pFlashAction = m_pFlashOverlay->runAction(m_pCameraFade);
  m_pFlashAction->retain();
}

void DamageFeedback::CheckCameraAction() { FinishOverlayAction(m_pFlashOverlay, m_pFlashAction, false); }

void DamageFeedback::CancelCameraAction() { FinishOverlayAction(m_pFlashOverlay, m_pFlashAction, true); }

void DamageFeedback::UpdateScreenShake(float dt) {
  if (g_fScreenShakeTime <= 0) return;
  // The tick that reaches zero still places the layers, with no displacement left; later ticks
  // return above.
  g_fScreenShakeTime = std::max(0.0f, g_fScreenShakeTime - dt);
  const float amplitude = g_fScreenShakeTime * kShakeUnitsPerSecond;
  const int rx = 100 - static_cast<int>(MobRand() % 200);
  const int ry = 100 - static_cast<int>(MobRand() % 200);

  // Scales the size and applies the sign afterwards, so left and right offsets round alike.
  int offsetX = MobScaleCoord(amplitude * static_cast<float>(std::abs(rx)) / 100, g_fPosScaleX);
  if (rx < 0) offsetX = -offsetX;
  const float d = amplitude * static_cast<float>(std::abs(ry)) / 100;
  const float rest = static_cast<float>(kPlayfieldRestY);
  if (ry < 0)
    PlacePlayLayers(offsetX, g_nHeight - MobScaleCoord(rest - d, g_fPosScaleY), -MobScaleCoord(d, g_fPosScaleY));
  else
    PlacePlayLayers(offsetX, g_nHeight - MobScaleCoord(rest + d, g_fPosScaleY), MobScaleCoord(d, g_fPosScaleY));
}

void DamageFeedback::PlacePlayLayers(int nOffsetX, int nPlayfieldY, int nZibbleY) {
  if (m_pPlayfield) m_pPlayfield->setPosition(static_cast<float>(nOffsetX), static_cast<float>(nPlayfieldY));
  if (m_pZibbleLayer) m_pZibbleLayer->setPosition(static_cast<float>(nOffsetX), static_cast<float>(nZibbleY));
}

void DamageFeedback::StopScreenShake() {
  // With the time at zero UpdateScreenShake no longer moves anything, so the layers have to be put
  // back here.
  g_fScreenShakeTime = 0;
  // Both layers: a zibble layer left displaced would draw zibbles away from where
  // touches find them.
  if (m_pPlayfield) m_pPlayfield->setPosition(GetPlayfieldRestPosition());
  if (m_pZibbleLayer) m_pZibbleLayer->setPosition(0, 0);
}
