#pragma once
// The desktop's ad network: there is no ad SDK on the desktop, so the house shows
// one of the maker's other games instead, taking turns through the More Games
// table. It answers for AppLovin, the first network of the priority list, with an
// interstitial always ready; showing puts a DesktopHouseAdLayer over the running
// scene and reports done when the player closes it, or error at once when the
// game's picture is missing. Install with CMobAdNetworks::Install.
#include "zidoda/CMobAdNetworks.h"

class DesktopHouseAds : public CMobAdNetworks {
 public:
  void InterstitialCache(int nNetwork) override;
  bool InterstitialIsReady(int nNetwork) override;
  void InterstitialShow(int nNetwork) override;
  void IncentivizedVideoCache(int) override {}
  bool IncentivizedVideoIsReady(int) override { return false; }
  void IncentivizedVideoShow(int) override {}
  void SetApID(int, const char*) override {}
  bool RegisterNativeCallbacks(int nNetwork) override;

  // The table row of the game the next interstitial shows.
  int NextGame() const { return m_nNextGame; }

 private:
  static constexpr int kSheets = 4;  // "ui_btn_ads_1.plist" to "_4": the More Games pictures

  void LoadSheets();
  void UnloadSheets();
  void Closed();

  int m_nNextGame = 0;
  bool m_bSheetLoaded[kSheets] = {};
};
