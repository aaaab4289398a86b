/*
 * Puts a waiting screen over a scene while the ad network's interstitial runs. Show() builds it
 * but starts no ad, which is StartAd()'s part; Update() must then run each frame to turn the
 * indicator, bring up the okay button and report the ad's end through g_bInterstitialAdDone.
 * Neither the end of the ad nor the time limit takes the screen down: that needs Remove().
 */
#include "ads/CGameInterstitial.h"

#include <cstdio>

#include "ads/GameAds.h"
#include "globals/Globals.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobLayout.h"

namespace {

constexpr int kCentreX = 384;
constexpr int kCentreY = 512;
constexpr float kDegreesPerSecond = 360.0f;

using AssetPathBuffer = char[ZidOda::kMobAssetDirSize * 2];

void ImagePath(AssetPathBuffer& out, const char* file) {
  std::snprintf(out, sizeof(out), "%s/%s", ZidOda::g_szAppImageResDir, file);
}

void RemoveNode(engine::Node* node) {
  if (node) node->removeFromParent();
}

}  // namespace

bool CGameInterstitial::IsAdDue(bool bMenu) { return AnyInterstitialAdProvider() && IsTimeForInterstitialAd(bMenu); }

void CGameInterstitial::StartAd() { InterstitialAdStart(); }

void CGameInterstitial::StopAd() { InterstitialAdStop(); }

bool CGameInterstitial::Show(engine::Node* pScene, engine::Object* pTarget, engine::Selector okay) {
  // A screen still up is taken down first, since the pointers hold just one.
  Remove();
  m_fAdTime = 0;
  m_pAdShade = CMobSprite::CreateTexture(0, 0, 768, 1024, 0, 0, 0, kShadeAlpha);
  if (!m_pAdShade) return false;
  pScene->addChild(m_pAdShade, kShadeZ);

  AssetPathBuffer path;
  ImagePath(path, "ui_activity_indicator.png");
  m_pAdIndicator = CMobSprite::create(path);
  AssetPathBuffer up, down, disabled;
  ImagePath(up, "buttons/ui_btn_okay_up.png");
  ImagePath(down, "buttons/ui_btn_okay_down.png");
  ImagePath(disabled, "buttons/ui_btn_okay_disabled.png");
  m_pAdOkButton = CMobButton::createWithFile(up, down, disabled, pTarget, okay);
  m_pAdMenu = m_pAdOkButton ? engine::Menu::createWithItems({m_pAdOkButton}) : nullptr;
  // The shade is already in the scene by now, so a missing image must go through Remove() to take
  // it out again.
  if (!m_pAdIndicator || !m_pAdMenu) {
    Remove();
    return false;
  }
  MobSetNodePosAnchorScaleContent(m_pAdIndicator, kCentreX, kCentreY, 0.5f, 0.5f, 1.0f, 1.0f);
  pScene->addChild(m_pAdIndicator, kIndicatorZ);
  MobSetNodePosAnchor(m_pAdOkButton, kCentreX, kCentreY, 0.5f, 0.5f);
  m_pAdOkButton->setScale(ZidOda::g_fContentScaleX);
  m_pAdOkButton->setVisible(false);
  m_pAdOkButton->setEnabled(false);
  m_pAdMenu->setPosition(0, 0);
  pScene->addChild(m_pAdMenu, kIndicatorZ);
  return true;
}

bool CGameInterstitial::Update(float dt) {
  m_fAdTime += dt;
  if (m_pAdIndicator) {
    // The angle comes from the total time, not from steps: 0.25 s gives 90 degrees.
    m_pAdIndicator->setRotation(kDegreesPerSecond * m_fAdTime);
    if (m_fAdTime >= kOkayAfterSeconds) {
      m_pAdIndicator->setVisible(false);
      if (m_pAdOkButton) {
        m_pAdOkButton->setVisible(true);
        m_pAdOkButton->setEnabled(true);
      }
    }
  }
  return g_bInterstitialAdDone;
}

bool CGameInterstitial::IsOkayOffered() const { return m_pAdOkButton && m_pAdOkButton->isVisible(); }

void CGameInterstitial::Remove() {
  // Without this return a call with nothing shown, such as Show()'s first step, would still purge
  // the caches.
  if (!m_pAdShade && !m_pAdIndicator && !m_pAdMenu) return;
  RemoveNode(m_pAdIndicator);
  RemoveNode(m_pAdMenu);
  RemoveNode(m_pAdShade);
  m_pAdIndicator = nullptr;
  m_pAdMenu = nullptr;
  // The button belongs to the menu removed above, so just the pointer is cleared.
  m_pAdOkButton = nullptr;
  m_pAdShade = nullptr;
  engine::Director::get().purgeCaches();
}
