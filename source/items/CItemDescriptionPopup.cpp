/*
 * Builds an item's card out of separate scene nodes and takes them down again. Create clears the
 * previous card, then adds box, picture, name, price, description and message in turn, stopping at
 * the first that fails. The shown flag is raised before the first node is made, so Destroy also
 * clears a half-built card. The message's pulse is an action with a reference of its own, which
 * has to be stopped and released before its label goes.
 */
#include "items/CItemDescriptionPopup.h"

#include <cstdio>

#include "popups/PopupNodes.h"
#include "items/PowerUpCatalog.h"
#include "items/PowerUpShop.h"
#include "items/PowerUpShopTable.h"
#include "core/RemoveNode.h"
#include "engine/Director.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/LabelBMFont.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobLayout.h"

using namespace ZidOda;

namespace {

// Half of the 768-unit design width.
constexpr int kCentreX = 384;
constexpr int kPriceGap = 10;  // between the currency icon and the price
constexpr int kMessageSize = 96;
const engine::Rgb kBlack(0, 0, 0);
const engine::Rgb kWhite(255, 255, 255);
const engine::Rgb kMessageYellow(255, 230, 0);

}  // namespace

// The nodes are not removed here; a card that should leave a living scene needs Destroy first.
CItemDescriptionPopup::~CItemDescriptionPopup() {
  // The label may be gone with its scene already; the engine stops the actions of
  // destroyed nodes, so only the reference is dropped here.
  if (m_pDescMessageAction) m_pDescMessageAction->release();
}

bool CItemDescriptionPopup::Create(engine::Node* pScene, ePowerUpType type) {
  // Runs before the arguments are checked, so a call refused for a null scene or a bad type still
  // takes the old card away.
  Destroy();
  if (!pScene || !IsValidPowerUpType(type)) return false;
  m_bDescShown = true;
  const SPowerUpShopInfo& shop = GetPowerUpShopInfo(type);

  m_pDescBox = AddPopupImage(pScene, "ui_item_description_box.png", 384, 691, kBoxZ);
  if (!m_pDescBox) return false;
  char file[96];
  std::snprintf(file, sizeof file, "items/%s_big.png", shop.m_szBase);
  m_pDescImage = AddPopupImage(pScene, file, 415, 471, kImageZ);
  if (!m_pDescImage) return false;
  m_pDescNameLabel = AddPopupLabel(pScene, shop.m_szName, "showcard_black_36_stroke_2_white.fnt", 394, 708, kTextZ,
                                   kWhite, g_fCommonScaleX, g_fCommonScaleY);
  if (!m_pDescNameLabel || !CreatePrice(pScene, type)) return false;
  m_pDescTextLabel = AddPopupLabel(pScene, shop.m_szDescription, "impact_30.fnt", 394, 845, kTextZ, kBlack,
                                   g_fCommonScaleX, g_fCommonScaleY);
  if (!m_pDescTextLabel) return false;

  // The text is worked out once, so a change in what the player can afford appears only when the
  // card is created again.
  char message[kMessageSize];
  FormatPowerUpMessage(type, message, sizeof message);
  m_pDescMessageLabel = AddPopupLabel(pScene, message, "impact_30.fnt", 384, 984, kTextZ, kMessageYellow,
                                      g_fCommonScaleX, g_fCommonScaleY);
  if (!m_pDescMessageLabel) return false;
  // One pulse lasts 1.5 seconds, half a second in and one second out, and repeats until it is
  // stopped.
  m_pDescMessageAction = m_pDescMessageLabel->runAction(
      engine::RepeatForever::create(engine::Sequence::create({engine::FadeIn::create(0.5f), engine::FadeOut::create(1.0f)})));
  // The extra reference keeps the pointer valid for stopAction and is given back in
  // ReleaseMessageAction or the destructor.
  if (m_pDescMessageAction) m_pDescMessageAction->retain();
  return true;
}

bool CItemDescriptionPopup::CreatePrice(engine::Node* pScene, ePowerUpType type) {
  const sPowerUpList* listing = GetPowerUpListing(type);
  char price[16];
  std::snprintf(price, sizeof price, "%ld", static_cast<long>(listing->m_nPrice));
  m_pDescPriceLabel = AddPopupLabel(pScene, price, "showcard_white_60_stroke_3_black.fnt", 394, 767, kTextZ,
                                    GetPowerUpPriceColour(type, !IsPowerUpBuyable(type)), g_fCommonScaleX,
                                    g_fCommonScaleY);
  if (!m_pDescPriceLabel) return false;
  // Anchored at the left middle, like the icon below, so the x values that CentrePrice computes
  // are left edges.
  MobSetNodePosAnchor(m_pDescPriceLabel, 394, 767, 0.0f, 0.5f);
  m_pDescCurrencyIcon = AddPopupImage(pScene, listing->m_bCoins ? "ui_coin.png" : "ui_crystal.png", 415, 762, kTextZ);
  if (!m_pDescCurrencyIcon) return false;
  MobSetNodePosAnchor(m_pDescCurrencyIcon, 415, 762, 0.0f, 0.5f);
  // Has to wait until both nodes exist, since the layout needs both widths.
  CentrePrice();
  return true;
}

// Icon, gap and price side by side around the card's middle; each keeps its y.
void CItemDescriptionPopup::CentrePrice() {
  const float factor = engine::Director::get().getContentScaleFactor();
  const int w = static_cast<int>(m_pDescPriceLabel->getContentSize().width * factor);
  const int v = static_cast<int>(m_pDescCurrencyIcon->getContentSize().width * factor) + kPriceGap;
  // With a price 80 wide and an icon 50 wide, v is 60 and x0 is 384 - 70 = 314: the icon starts at
  // 314, the price at 374 and ends at 454, which puts the middle at 384.
  const int x0 = kCentreX - (w + v) / 2;
  m_pDescCurrencyIcon->setPositionX(static_cast<float>(MobScaleCoord(static_cast<float>(x0), g_fPosScaleX)));
  m_pDescPriceLabel->setPositionX(static_cast<float>(MobScaleCoord(static_cast<float>(x0 + v), g_fPosScaleX)));
}

void CItemDescriptionPopup::ReleaseMessageAction() {
  if (!m_pDescMessageAction) return;
  if (m_pDescMessageLabel) m_pDescMessageLabel->stopAction(m_pDescMessageAction);
  m_pDescMessageAction->release();
  m_pDescMessageAction = nullptr;
}

void CItemDescriptionPopup::Destroy() {
  if (!m_bDescShown) return;
  // Comes before the nodes are removed, because stopping the pulse needs the label.
  ReleaseMessageAction();
  RemoveNode(m_pDescMessageLabel);
  RemoveNode(m_pDescTextLabel);
  RemoveNode(m_pDescCurrencyIcon);
  RemoveNode(m_pDescPriceLabel);
  RemoveNode(m_pDescNameLabel);
  RemoveNode(m_pDescImage);
  RemoveNode(m_pDescBox);
  m_bDescShown = false;
  // Purging comes last, when the card's nodes no longer hold on to their pictures.
  engine::Director::get().purgeCaches();
}
