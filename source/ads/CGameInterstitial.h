#pragma once
// The screen while an interstitial ad runs (between two levels of the game scene, or
// over the main menu): a dark shade, a spinning activity indicator and, after
// kOkayAfterSeconds, an okay button for an ad that never reports back. The ad itself
// is the ad network's; the okay button only removes this screen.
#include "engine/Handler.h"

namespace engine {
class Menu;
class Node;
}  // namespace engine
class CMobButton;
class CMobSprite;

class CGameInterstitial {
 public:
  static constexpr float kOkayAfterSeconds = 10.0f;
  static constexpr int kShadeAlpha = 160;
  static constexpr int kShadeZ = 4999;
  static constexpr int kIndicatorZ = 5000;

  CGameInterstitial() = default;
  CGameInterstitial(const CGameInterstitial&) = delete;
  CGameInterstitial& operator=(const CGameInterstitial&) = delete;

  // Whether an ad is to be shown now (an ad network is enabled and the game's, or
  // with bMenu the menu's, interval has passed).
  static bool IsAdDue(bool bMenu = false);
  // Starts and stops the ad network's interstitial.
  static void StartAd();
  static void StopAd();

  // Builds the waiting screen into pScene; the okay button calls target->*okay.
  // False when an image is missing (what was made is removed again).
  bool Show(engine::Node* pScene, engine::Object* pTarget, engine::Selector okay);
  // One frame: the indicator turns once a second; from kOkayAfterSeconds on the
  // okay button is offered instead. True once the ad has reported that it is done.
  bool Update(float dt);
  // Removes the screen and purges its textures; nothing when none is shown.
  void Remove();

  bool IsShown() const { return m_pAdShade != nullptr; }
  bool IsOkayOffered() const;

 private:
  CMobSprite* m_pAdShade = nullptr;
  CMobSprite* m_pAdIndicator = nullptr;
  engine::Menu* m_pAdMenu = nullptr;
  CMobButton* m_pAdOkButton = nullptr;
  float m_fAdTime = 0;
};
