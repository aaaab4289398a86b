/*
 * Puts up a question box as five separate nodes in the scene and takes them down again. Create
 * fills the members one after another and returns at the first that cannot be made, while Destroy
 * works from whatever members are set, so it also clears a half-built box.
 */
#include "popups/CGameMessageBox.h"

#include <vector>

#include "popups/PopupNodes.h"
#include "core/RemoveNode.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobMenu.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobLayout.h"

using namespace ZidOda;

namespace {

constexpr unsigned char kShadeAlpha = 160;
const engine::Rgb kWhite(255, 255, 255);

}  // namespace

bool CGameMessageBox::Create(engine::Node* pScene, const char* szTitle, const char* szText,
                             const engine::Handler& onPress) {
  // Goes first because the members are overwritten below; an earlier box would stay in the scene
  // with no pointer left to remove it.
  Destroy();
  if (!pScene) return false;
  m_pMsgShade = CMobSprite::CreateTexture(0, 0, 768, 1024, 0, 0, 0, kShadeAlpha);
  if (!m_pMsgShade) return false;
  pScene->addChild(m_pMsgShade, kShadeZ);
  m_pMsgWindow = AddPopupImage(pScene, "ui_generic_window.png", 384, 512, kWindowZ);
  if (!m_pMsgWindow) return false;
  m_pMsgTitle = AddPopupLabel(pScene, szTitle, "hatten_white_48.fnt", 384, 412, kTextZ, kWhite, g_fCommonScaleX,
                              g_fCommonScaleY);
  if (!m_pMsgTitle) return false;
  m_pMsgText = AddPopupLabel(pScene, szText, "hatten_white_42.fnt", 384, 490, kTextZ, kWhite, g_fCommonScaleX,
                             g_fCommonScaleY);
  if (!m_pMsgText) return false;

  CMobButton* next = MakePopupButton("ui_btn_arrow_right", false, 384, 560, kTagContinue, onPress);
  CMobButton* close = MakePopupButton("ui_btn_close", false, 620, 350, kTagClose, onPress);
  if (!next || !close) return false;
  // The arrow is shown at half the content scale; the close button keeps the scale it was made
  // with.
  MobSetNodePosAnchor(next, 384, 560, 0.5f, 1.0f);
  next->setScale(0.5f * g_fContentScaleX);
  MobSetNodePosAnchor(close, 620, 350, 0.5f, 1.0f);
  m_pMsgMenu = CMobMenu::createWithList(std::vector<engine::MenuItem*>{next, close});
  if (!m_pMsgMenu) return false;
  m_pMsgMenu->setPosition(0, 0);
  pScene->addChild(m_pMsgMenu, kMenuZ);
  return true;
}

void CGameMessageBox::Destroy() {
  // One set member is enough to go on. With none set, the cache purge is skipped too.
  if (!IsShown()) return;
  RemoveNode(m_pMsgMenu);
  RemoveNode(m_pMsgText);
  RemoveNode(m_pMsgTitle);
  RemoveNode(m_pMsgWindow);
  RemoveNode(m_pMsgShade);
  engine::Director::get().purgeCaches();
}
