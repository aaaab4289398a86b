/*
 * Builds and runs a full-screen ad as a layer over the running scene. create() allocates the layer
 * and lets initWithGame() assemble backdrop, picture, title and close button before it takes over
 * touches and the back key. From then on a finished touch or the back key leads to one of the two
 * stored callbacks, and Close() takes the layer out of the scene.
 */
#include "platform/desktop/DesktopHouseAdLayer.h"

#include <utility>

#include "popups/PopupNodes.h"
#include "engine/Touch.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobLayout.h"

namespace {

constexpr float kPictureScale = 2.5f;
const char kTitleFont[] = "showcard_white_48_stroke_2_black.fnt";

}  // namespace

DesktopHouseAdLayer* DesktopHouseAdLayer::create(const char* szPictureFrame, const char* szTitle,
                                                 std::function<void()> onPicture, std::function<void()> onClosed) {
  auto* layer = new DesktopHouseAdLayer();
  // A layer whose init failed has not been autoreleased yet, so it is deleted directly; neither
  // callback has been called.
  if (!layer->initWithGame(szPictureFrame, szTitle, std::move(onPicture), std::move(onClosed))) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool DesktopHouseAdLayer::initWithGame(const char* szPictureFrame, const char* szTitle,
                                       std::function<void()> onPicture, std::function<void()> onClosed) {
  if (!engine::Layer::init()) return false;
  CMobSprite* picture = m_pPicture = CMobSprite::createWithSpriteFrameName(szPictureFrame);
  char path[ZidOda::kMobAssetDirSize + 64];
  m_pClose = FormatPopupAssetPath(path, sizeof path, ZidOda::g_szAppImageResDir, "buttons/ui_btn_close_up.png")
                 ? CMobSprite::create(path)
                 : nullptr;
  CMobSprite* backdrop = CMobSprite::CreateTexture(0, 0, 768, 1024, 0, 0, 0, 255);
  // Checked before anything is added, so onTouchEnded() can use both sprites without a null test.
  if (!picture || !m_pClose || !backdrop) return false;
  addChild(backdrop, 0);
  // (384, 512) is the middle of the 768 by 1024 backdrop.
  MobSetNodePosAnchorScaleContent(picture, 384, 512, 0.5f, 0.5f, kPictureScale, kPictureScale);
  addChild(picture, 1);
  AddPopupLabel(this, szTitle, kTitleFont, 384, 160, 2, engine::Rgb(255, 255, 255), ZidOda::g_fCommonScaleX,
                ZidOda::g_fCommonScaleY);
  MobSetNodePosAnchorScaleContent(m_pClose, 700, 68, 0.5f, 0.5f, 1.0f, 1.0f);
  addChild(m_pClose, 3);
  m_onPicture = std::move(onPicture);
  m_onClosed = std::move(onClosed);
  // Ahead of every menu and scene layer, like a window of its own.
  setTouchPriority(engine::TouchDispatcher::kWidgetPriority - 1);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  setBackKeyEnabled(true);
  return true;
}

// Claiming the touch wherever it starts is what brings its end to onTouchEnded().
bool DesktopHouseAdLayer::onTouchBegan(engine::Touch* /*touch*/) { return true; }

void DesktopHouseAdLayer::onTouchEnded(engine::Touch* touch) {
  const engine::Vec2 where = convertToNodeSpace(touch->getLocation());
  // The close button lies over the picture's corner: it wins.
  if (m_pClose->getBoundingBox().contains(where))
    Close();
  else if (m_pPicture->getBoundingBox().contains(where) && m_onPicture)
    m_onPicture();
}

void DesktopHouseAdLayer::onBackKey() { Close(); }

void DesktopHouseAdLayer::Close() {
  // removeFromParent() can drop the last reference to this layer, and its members with it, so the
  // callback moves to a local first and no member is touched afterwards. A second Close() would
  // find m_onClosed empty and report nothing.
  std::function<void()> onClosed = std::move(m_onClosed);
  m_onClosed = nullptr;
  removeFromParent();
  if (onClosed) onClosed();
}
