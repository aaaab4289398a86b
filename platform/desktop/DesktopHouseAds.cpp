/*
 * Answers ad requests for one network number with a picture of another game. A show picks the next
 * table row, loads the picture sheets and puts a layer over the running scene; the sheets stay
 * loaded until that layer closes or turns out not to be makeable. The outcome goes back through
 * CMobAds::PostAdEvent.
 */
#include "platform/desktop/DesktopHouseAds.h"

#include <cstdio>

#include "ads/GameAdTable.h"
#include "globals/Globals.h"
#include "ads/SelfPromoAd.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "platform/desktop/DesktopHouseAdLayer.h"
#include "zidoda/CMobAds.h"
#include "zidoda/MobAssetDirs.h"

namespace {

constexpr int kPathSize = ZidOda::kMobAssetDirSize + 64;

bool sheetPath(char* out, int n) {
  // snprintf returns the length the whole path needs, so kPathSize or more means it was cut short.
  // `out` must hold kPathSize bytes.
  const int len = std::snprintf(out, kPathSize, "%s/ui_btn_ads_%d.plist", ZidOda::g_szAppSheetResDir, n);
  return len > 0 && len < kPathSize;
}

}  // namespace

void DesktopHouseAds::InterstitialCache(int) {}

bool DesktopHouseAds::InterstitialIsReady(int nNetwork) { return nNetwork == kMobAdProvider_AppLovin; }

bool DesktopHouseAds::RegisterNativeCallbacks(int nNetwork) { return nNetwork == kMobAdProvider_AppLovin; }

void DesktopHouseAds::InterstitialShow(int nNetwork) {
  if (nNetwork != kMobAdProvider_AppLovin) return;
  // Steps over the row g_nOurGameAd: with that at 2, a turn that reaches 2 moves on to 3, or to 0
  // if the table ends there.
  if (m_nNextGame == g_nOurGameAd) m_nNextGame = (m_nNextGame + 1) % kNumGameAds;
  const int row = m_nNextGame;
  const sGameAdInfo& game = g_sGameAdInfo[row];
  // Moves on before the layer is made, so a game whose picture is missing does not come up again
  // on the next show.
  m_nNextGame = (m_nNextGame + 1) % kNumGameAds;

  LoadSheets();
  char frame[64];
  std::snprintf(frame, sizeof frame, "ui_btn_ad_%s_up.png", game.szCode);
  engine::Scene* scene = engine::Director::get().getRunningScene();
  DesktopHouseAdLayer* layer = scene ? DesktopHouseAdLayer::create(
                                             frame, game.szTitle, [row] { LaunchSelfPromoAd(row); }, [this] { Closed(); }) : nullptr;
  if (!layer) {
    UnloadSheets();
    CMobAds::PostAdEvent(kMobAdEventInterstitialError);
    return;
  }
  layer->setTag(DesktopHouseAdLayer::kTag);
  scene->addChild(layer, DesktopHouseAdLayer::kZOrder);
}

void DesktopHouseAds::Closed() {
  // The layer has already left the scene when this runs, so its picture is not on screen as the
  // frames go.
  UnloadSheets();
  CMobAds::PostAdEvent(kMobAdEventInterstitialDone);
}

void DesktopHouseAds::LoadSheets() {
  char path[kPathSize];
  for (int n = 1; n <= kSheets; ++n) {
    if (!m_bSheetLoaded[n - 1] && sheetPath(path, n))
      m_bSheetLoaded[n - 1] = engine::SpriteFrameCache::instance().addSpriteFramesWithFile(path);
  }
}

void DesktopHouseAds::UnloadSheets() {
  char path[kPathSize];
  for (int n = 1; n <= kSheets; ++n) {
    if (m_bSheetLoaded[n - 1] && sheetPath(path, n))
      engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(path);
    m_bSheetLoaded[n - 1] = false;
  }
}
