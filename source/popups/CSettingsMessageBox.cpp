/*
 * Builds and tears down a two-button popup on a caller's layer. Create turns the caller's
 * parameters into separate layer children: a dimming sprite, a window picture, a clipping node and
 * a menu. The labels hang below the clipping node through m_pContent, so they go when it goes.
 * m_pDim is made first and marks the box as open for Destroy, which lets Destroy clean up after a
 * Create that stopped halfway.
 */
#include "popups/CSettingsMessageBox.h"

#include <cmath>

#include "popups/PopupNodes.h"
#include "core/RemoveNode.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobClippingNode.h"
#include "zidoda/CMobMenu.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobLayout.h"

namespace {

constexpr int kPathSize = ZidOda::kMobAssetDirSize + 64;
constexpr int kCentreX = 384;
constexpr int kCentreY = 512;

float scaledRound(float c, float f) { return static_cast<float>(MobScaleCoord(c, f)); }

}  // namespace

// Gives back only the reference Create retained. Destroy sets m_pClip to null, so a box already
// destroyed is not released twice.
CSettingsMessageBox::~CSettingsMessageBox() {
  if (m_pClip) m_pClip->release();
}

// Needs m_pContent, so Create must have built the clipping node first. A null text becomes an
// empty label, while a null font fails; s moves the side inset but does not scale the letters.
engine::LabelBMFont* CSettingsMessageBox::AddLabel(const char* font, const char* text, const float anchor[2],
                                                   const engine::Rgb* colour, int y, int hw, float s) {
  char path[kPathSize];
  if (!font || !FormatPopupAssetPath(path, kPathSize, ZidOda::g_szAppFontDir, font)) return nullptr;
  // x and alignment follow the anchor's x: left edge, centre or right edge of the window.
  int x = kCentreX;
  engine::TextAlignment alignment = engine::TextAlignment::Center;
  // The anchor is compared exactly, so a value other than 0 and 0.5 counts as right. With hw 300
  // and s 1, left gives x 96 and right gives x 672.
  if (anchor[0] == 0.0f) {
    x = kCentreX - hw + static_cast<int>(12 * s);
    alignment = engine::TextAlignment::Left;
  } else if (anchor[0] != 0.5f) {
    x = kCentreX + hw - static_cast<int>(12 * s);
    alignment = engine::TextAlignment::Right;
  }
  engine::LabelBMFont* label = engine::LabelBMFont::create(text ? text : "", path, alignment);
  if (!label) return nullptr;
  MobSetNodePosAnchorScaleCommon(label, x, y, anchor[0], anchor[1], 1.0f, 1.0f);
  if (colour) label->setColor(*colour);
  m_pContent->addChild(label, kLabelZ);
  return label;
}

bool CSettingsMessageBox::Create(engine::Node* layer, const sPopupParms& parms, engine::Handler onOkay,
                                 engine::Handler onCancel) {
  using namespace ZidOda;
  Destroy();
  if (!layer) return false;
  const float s = parms.fScale;
  m_pDim = CMobSprite::CreateTexture(0, 0, 768, 1024, 0, 0, 0, 160);
  if (!m_pDim) return false;
  layer->addChild(m_pDim, kDimZ);

  char path[kPathSize];
  if (!parms.szWindowImage || !FormatPopupAssetPath(path, kPathSize, g_szAppImageResDir, parms.szWindowImage))
    return false;
  m_pWindow = CMobSprite::create(path);
  if (!m_pWindow) return false;
  MobSetNodePosAnchorScaleContent(m_pWindow, kCentreX, kCentreY, 0.5f, 0.5f, s, s);
  layer->addChild(m_pWindow, kWindowZ);
  // w and h are the picture's size after both scales, cut to whole numbers; the clip, the title
  // and the body are laid out from them.
  const float factor = engine::Director::get().getContentScaleFactor();
  const int w = static_cast<int>(m_pWindow->getContentSize().width * factor * s);
  const int h = static_cast<int>(m_pWindow->getContentSize().height * factor * s);
  const int hw = w / 2, hh = h / 2;

  // Labels are clipped to the window less its frame.
  m_pClip = CMobClippingNode::create();
  if (!m_pClip) return false;
  m_pClip->retain();
  const engine::Rect window(static_cast<float>(kCentreX - hw), static_cast<float>(kCentreY - hh),
                            static_cast<float>(w), static_cast<float>(h));
  // The inset is 12 at each side and 8 at top and bottom, times s, so a 600 wide window at s 1
  // leaves 576.
  m_pClip->SetClippingRegion(engine::Rect(scaledRound(window.origin.x + 12 * s, g_fPosScaleX),
                                          scaledRound(window.origin.y + 8 * s, g_fPosScaleY),
                                          scaledRound(window.size.width - 24 * s, g_fPosScaleX),
                                          scaledRound(window.size.height - 16 * s, g_fPosScaleY)));
  layer->addChild(m_pClip, kClipZ);
  m_pContent = engine::Node::create();
  if (!m_pContent) return false;
  m_pClip->addChild(m_pContent);

  // 560 is kCentreY plus 48. With hh 200 and a vertical anchor of 0.5 the title lands at 560 - 200
  // - 12 = 348.
  const int titleY = 560 - hh - static_cast<int>(parms.fTitleAnchor[1] * 24);
  m_pTitle = AddLabel(parms.szTitleFont, parms.szTitle, parms.fTitleAnchor, parms.pTitleColour, titleY, hw, s);
  const int textY = parms.bTextBelowTitle ? 560 - hh : kCentreY;
  m_pText = AddLabel(parms.szTextFont, parms.szText, parms.fTextAnchor, parms.pTextColour, textY, hw, s);
  if (!m_pTitle || !m_pText || parms.nButtonSet != kButtonSetRate) return false;

  // Adding 0.5 rounds to the nearest whole number: s 0.8 gives 137.6, so 138 and y 650. The x
  // positions do not follow s.
  const int buttonY = kCentreY + static_cast<int>(172 * s + 0.5f);
  CMobButton* okay = MakePopupButton("ui_btn_rate", false, 224, buttonY, kTagOkay, std::move(onOkay));
  CMobButton* cancel = MakePopupButton("ui_btn_not_now", false, 544, buttonY, kTagCancel, std::move(onCancel));
  // Both are checked before either is stored, so the getters give two buttons or none.
  if (!okay || !cancel) return false;
  m_pOkay = okay;
  m_pCancel = cancel;
  m_pMenu = CMobMenu::createWithList({okay, cancel});
  if (!m_pMenu) return false;
  m_pMenu->setPosition(0.0f, 0.0f);
  layer->addChild(m_pMenu, kMenuZ);
  return true;
}

void CSettingsMessageBox::Destroy() {
  if (!m_pDim) return;
  if (m_pClip) {
    // Detached while our own reference still keeps the node alive; releasing comes second.
    m_pClip->removeFromParent();
    m_pClip->release();
    m_pClip = nullptr;
  }
  RemoveNode(m_pMenu);
  RemoveNode(m_pWindow);
  RemoveNode(m_pDim);
  m_pContent = nullptr;
  m_pTitle = nullptr;
  m_pText = nullptr;
  m_pOkay = nullptr;
  m_pCancel = nullptr;
  engine::Director::get().purgeCaches();
}
