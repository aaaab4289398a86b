#pragma once
// The desktop house network's interstitial on screen: one of the maker's other
// games (its More Games picture and title) full screen over the running scene,
// with a close button. It takes every touch and the back key while it is up, as an
// ad's own window would; a tap on the picture calls onPicture (the game's store
// page), closing it (the button or the back key) calls onClosed.
#include <functional>

#include "engine/Layer.h"

class CMobSprite;

class DesktopHouseAdLayer : public engine::Layer {
 public:
  static constexpr int kTag = 0x4A0D;  // to find it in the running scene
  static constexpr int kZOrder = 20000;

  // Null when the game's picture frame (already in the sprite-frame cache) or the
  // close button cannot be made.
  static DesktopHouseAdLayer* create(const char* szPictureFrame, const char* szTitle, std::function<void()> onPicture,
                                     std::function<void()> onClosed);

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onBackKey() override;

  CMobSprite* GetCloseButton() const { return m_pClose; }
  CMobSprite* GetPicture() const { return m_pPicture; }

 private:
  bool initWithGame(const char* szPictureFrame, const char* szTitle, std::function<void()> onPicture,
                    std::function<void()> onClosed);
  void Close();

  CMobSprite* m_pClose = nullptr;
  CMobSprite* m_pPicture = nullptr;
  std::function<void()> m_onPicture;
  std::function<void()> m_onClosed;
};
