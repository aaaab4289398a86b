/*
 * Runs the item shop shown during a game: a strip of items that scrolls beneath a fixed frame and
 * from which an item is dragged out to buy it, plus a description and a question box. Init has to
 * supply the scene before CreatePowerUpPopup can build its node tree there; the members point into
 * that tree and DestroyPowerUpPopup clears them along with it. A touch runs through TouchBegan,
 * TouchMoved and TouchEnded, which share the drag mode, the touched item and the last point.
 * Button presses and finished touches return an eItemPopupChoice, leaving changes of game state to
 * the caller.
 */
#include "items/CGameItemPopup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "items/CPowerUpManager.h"
#include "globals/Globals.h"
#include "popups/PopupNodes.h"
#include "items/PowerUpCatalog.h"
#include "items/PowerUpShop.h"
#include "items/PowerUpShopTable.h"
#include "core/RemoveNode.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/MoveTo.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobMenu.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobLayout.h"

using namespace ZidOda;

namespace {

constexpr int kPathSize = kMobAssetDirSize + 96;

// Root children.
constexpr int kBackZ = 0;
// Between the back and front pictures, so items sliding past either end disappear under the frame.
// A dragged item goes above everything, the menu included.
constexpr int kStripZ = 1;
constexpr int kFrontZ = 10;
constexpr int kCounterZ = 10;
constexpr int kMenuZ = 50;
constexpr int kDragZ = 100;
// Strip children.
constexpr int kIconZ = 2;
constexpr int kPriceZ = 3;

constexpr unsigned char kDimAlpha = 190;
constexpr unsigned char kDraggedOpacity = 80;

// Design layout of the strip: icon i at (kIconX + kItemStep i, kIconY), its price
// at (kPriceX + kItemStep i, kPriceY); touches count inside the strip window.
constexpr int kIconX = 127;
constexpr int kPriceX = 99;
constexpr int kItemStep = 92;
constexpr int kIconY = 52;
constexpr int kPriceY = 66;
constexpr int kStripLeft = 66;
// Six item steps of 92, so the window is six items wide.
constexpr int kStripWidth = 552;
constexpr int kStripTop = 12;
constexpr int kStripHeight = 80;
// Below this (design Y) a touch has left the strip; a drop must pass the HUD.
constexpr int kStripBottom = 104;
constexpr int kHudBottom = 107;
// Screen units a touch travels before it scrolls or drags, and a tap's limit.
constexpr float kDragThreshold = 5.0f;
// In design units and scaled by SX where it is used, unlike kDragThreshold, which is compared
// unscaled.
constexpr int kTapTravel = 10;

const engine::Rgb kWhite(255, 255, 255);
const engine::Rgb kGold(251, 190, 0);
const engine::Rgb kPurple(180, 72, 255);
const engine::Rgb kLockedTint(68, 68, 68);
const engine::Rgb kUnaffordableTint(125, 125, 125);

float SX(float c) { return static_cast<float>(MobScaleCoord(c, g_fPosScaleX)); }
float SY(float c) { return static_cast<float>(MobScaleCoord(c, g_fPosScaleY)); }

// A button of image files under g_szAppImageResDir (null disabled: none), placed
// with the anchor at content scale, tagged, pressing it calls onPress.
CMobButton* MakeButton(const char* up, const char* down, const char* disabled, int x, int y, float anchorX,
                       float anchorY, int tag, const engine::Handler& onPress) {
  char upPath[kPathSize], downPath[kPathSize], disabledPath[kPathSize];
  const char* dir = g_szAppImageResDir;
  // A path that cannot be formatted yields no button. CreateButtons tests for that, and the whole
  // popup then reports failure.
  if (!FormatPopupAssetPath(upPath, kPathSize, dir, up) || !FormatPopupAssetPath(downPath, kPathSize, dir, down))
    return nullptr;
  if (disabled && !FormatPopupAssetPath(disabledPath, kPathSize, dir, disabled)) return nullptr;
  CMobButton* button = CMobButton::createWithFile(upPath, downPath, disabled ? disabledPath : nullptr);
  if (!button) return nullptr;
  button->setHandler(onPress);
  button->setTag(tag);
  MobSetNodePosAnchor(button, x, y, anchorX, anchorY);
  button->setScale(g_fContentScaleX);
  return button;
}

// Runs on every Update, so the text is rebuilt only when the value differs from shown, the
// caller's record of what the label displays. Without a label the record stays as it was.
void ShowNumber(engine::LabelBMFont* label, long value, long& shown) {
  if (!label || value == shown) return;
  // Enough for a 64-bit long: at most 20 characters with the sign, and the terminator.
  char text[24];
  std::snprintf(text, sizeof text, "%ld", value);
  label->setString(text);
  shown = value;
}

}  // namespace

CGameItemPopup::~CGameItemPopup() {
  // The strip may be gone with its scene already; only the reference is dropped.
  if (m_pItemBarAction) m_pItemBarAction->release();
}

// The scene becomes the parent for the popup, the description and the question box, and the one
// handler serves the popup's buttons as well as the box.
void CGameItemPopup::Init(engine::Node* pScene, engine::Handler onPress) {
  m_pScene = pScene;
  m_onPress = std::move(onPress);
}

// Null for an invalid number, and also once DestroyPowerUpPopup has cleared the arrays. The two
// getters below behave alike.
CMobSprite* CGameItemPopup::GetItemIcon(int type) const {
  return IsValidPowerUpType(type) ? m_pItemIcons[type] : nullptr;
}

CMobSprite* CGameItemPopup::GetDragSprite(int type) const {
  return IsValidPowerUpType(type) ? m_pItemDragSprites[type] : nullptr;
}

engine::LabelBMFont* CGameItemPopup::GetPriceLabel(int type) const {
  return IsValidPowerUpType(type) ? m_pItemPriceLabels[type] : nullptr;
}

// Answers from the flags stored by the last UpdatePowerUpScrollBar, so a change in coins or
// crystals counts only after the next refresh.
bool CGameItemPopup::IsItemBuyable(int type) const { return IsValidPowerUpType(type) && m_bItemBuyable[type]; }

// --- scene states --------------------------------------------------------------------

void CGameItemPopup::Update(float dt) {
  CPowerUpManager::GetManager()->update(dt);
  // ScrollBy makes the same test itself, because a press may arrive after the scroll has ended but
  // before this runs.
  if (m_pItemBarAction && m_pItemBarAction->isDone()) ReleaseItemBarAction();
  UpdatePowerUpPopupCoins();
  UpdatePowerUpPopupCrystals();
}

bool CGameItemPopup::OpenExitMessageBox() {
  // Keeps the popup's own buttons from being pressed while the question is open. The kTagClose
  // branch of PowerUpPopupButtonCallback enables them again.
  DisableAllPopupButtons();
  return CreateMessageBox("End Game", "Return to Main Menu?");
}

void CGameItemPopup::DestroyAll() {
  DestoryMessageBox();
  DestroyPowerUpDescriptionPopup();
  DestroyPowerUpPopup();
}

// --- building --------------------------------------------------------------------------

bool CGameItemPopup::CreatePowerUpPopup() {
  // An earlier popup goes first, so a second call replaces it. When a later step returns false,
  // the part already built stays in m_pItemPopup until DestroyPowerUpPopup takes it away.
  DestroyPowerUpPopup();
  if (!m_pScene) return false;
  m_pItemPopup = engine::Node::create();
  if (!m_pItemPopup) return false;
  m_pItemPopup->setPosition(0, 0);
  m_pScene->addChild(m_pItemPopup, kPopupZ);

  // The playfield dims; the HUD's top stays clear.
  CMobSprite* shade = CMobSprite::CreateTexture(0, 107, 768, 918, 0, 0, 0, kDimAlpha);
  if (!shade) return false;
  m_pItemPopup->addChild(shade, kBackZ);
  CMobSprite* back = AddPopupImage(m_pItemPopup, "ui_dash_item_select_back.png", 0, 0, kBackZ);
  CMobSprite* front = AddPopupImage(m_pItemPopup, "ui_dash_item_select.png", 0, 0, kFrontZ);
  if (!back || !front) return false;
  // Anchor (0, 1) is the top left corner, so both pictures hang from the top left of the screen.
  MobSetNodePosAnchor(back, 0, 0, 0.0f, 1.0f);
  MobSetNodePosAnchor(front, 0, 0, 0.0f, 1.0f);
  m_pItemBar = engine::Node::create();
  if (!m_pItemBar) return false;
  m_pItemBar->setPosition(0, 0);
  m_pItemPopup->addChild(m_pItemBar, kStripZ);

  if (!CreateStrip()) return false;
  // Needs the icons and labels that CreateStrip has just stored; it replaces their first colours
  // with those for the present balance.
  UpdatePowerUpScrollBar();
  if (!CreateButtons() || !CreateCounters()) return false;
  // Makes both counters count as changed, so the next Update writes them afresh.
  m_nShownPopupCoins = m_nShownPopupCrystals = -1;
  return true;
}

bool CGameItemPopup::CreateStrip() {
  // Item 2, for example, has its icon at 127 + 2 * 92 = 311 and its price at 99 + 2 * 92 = 283,
  // both in strip coordinates.
  for (int i = 0; i < kNumPowerUpTypes; ++i) {
    const auto type = static_cast<ePowerUpType>(i);
    const SPowerUpShopInfo& shop = GetPowerUpShopInfo(type);
    char icon[96];
    std::snprintf(icon, sizeof icon, "items/%s.png", shop.m_szBase);
    m_pItemIcons[i] = AddPopupImage(m_pItemBar, icon, kIconX + kItemStep * i, kIconY, kIconZ);
    // A child of the popup and not of the strip, so it neither scrolls along nor draws beneath the
    // frame. Without a picture of its own it reuses the icon's file.
    m_pItemDragSprites[i] =
        AddPopupImage(m_pItemPopup, shop.m_szDragPicture ? shop.m_szDragPicture : icon, 0, 0, kDragZ);
    char price[24];
    std::snprintf(price, sizeof price, "%ld", static_cast<long>(g_sPowerUpCatalog[i].m_nPrice));
    m_pItemPriceLabels[i] = AddPopupLabel(m_pItemBar, price, "impact_21.fnt", kPriceX + kItemStep * i, kPriceY,
                                          kPriceZ, GetPowerUpPriceColour(type, false), g_fCommonScaleX,
                                          g_fCommonScaleY);
    if (!m_pItemIcons[i] || !m_pItemDragSprites[i] || !m_pItemPriceLabels[i]) return false;
    // Stays hidden until StartItemDrag places it over its icon.
    m_pItemDragSprites[i]->setVisible(false);
    MobSetNodePosAnchor(m_pItemPriceLabels[i], kPriceX + kItemStep * i, kPriceY, 0.5f, 1.0f);
  }
  return true;
}

bool CGameItemPopup::CreateButtons() {
  // The tags name the way the strip moves, not the way the arrow points: the left arrow moves the
  // strip right, which brings the items further left into view.
  CMobButton* left = MakeButton("buttons/ui_btn_left_arrow_item_select.png",
                                "buttons/ui_btn_left_arrow_item_select.png", nullptr, 15, 0, 0.0f, 1.0f,
                                kTagScrollRight, m_onPress);
  CMobButton* right = MakeButton("buttons/ui_btn_right_arrow_item_select.png",
                                 "buttons/ui_btn_right_arrow_item_select.png", nullptr, 625, 0, 0.0f, 1.0f,
                                 kTagScrollLeft, m_onPress);
  CMobButton* back = MakeButton("buttons/ui_btn_return_up_big.png", "buttons/ui_btn_return_down_big.png", nullptr,
                                719, 38, 0.5f, 0.5f, kTagReturn, m_onPress);
  m_pHomeButton = MakePopupButton("ui_btn_home", true, 50, 332, kTagHome, m_onPress);
  m_pSettingsButton = MakePopupButton("ui_btn_settings", true, 50, 444, kTagSettings, m_onPress);
  // All five are tested before the menu is made, as the list below takes them together.
  if (!left || !right || !back || !m_pHomeButton || !m_pSettingsButton) return false;
  m_pPopupMenu = CMobMenu::createWithList({left, right, back, m_pHomeButton, m_pSettingsButton});
  if (!m_pPopupMenu) return false;
  m_pPopupMenu->setPosition(0, 0);
  m_pItemPopup->addChild(m_pPopupMenu, kMenuZ);
  return true;
}

bool CGameItemPopup::CreateCounters() {
  m_pCoinsPanel = AddPopupImage(m_pItemPopup, "ui_dash_coins_crystals.png", 384, 132, kBackZ);
  if (!m_pCoinsPanel) return false;
  MobSetNodePosAnchor(m_pCoinsPanel, 384, 132, 0.5f, 1.0f);
  char text[24];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(g_nCoins));
  // Starts with the current balance, so the right number is there before the first Update.
  m_pPopupCoinsLabel = AddPopupLabel(m_pItemPopup, text, "showcard_white_36_stroke_2_black.fnt", 220, 180,
                                     kCounterZ, kGold, g_fCommonScaleX, g_fCommonScaleY);
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(g_nCrystals));
  m_pPopupCrystalsLabel = AddPopupLabel(m_pItemPopup, text, "showcard_white_36_stroke_2_black.fnt", 580, 180,
                                        kCounterZ, kPurple, g_fCommonScaleX, g_fCommonScaleY);
  return m_pPopupCoinsLabel && m_pPopupCrystalsLabel;
}

void CGameItemPopup::DestroyPowerUpPopup() {
  // Has to come before the tree is removed, because stopping the action goes through m_pItemBar,
  // which hangs under the popup's root.
  ReleaseItemBarAction();
  const bool bShown = m_pItemPopup != nullptr;
  RemoveNode(m_pItemPopup);
  // The nodes from here on are descendants of the root and leave with it; only the pointers need
  // clearing. The buyable flags go too, so StartItemDrag refuses every item until a new strip is
  // built.
  m_pItemBar = nullptr;
  for (int i = 0; i < kNumPowerUpTypes; ++i) {
    m_pItemIcons[i] = nullptr;
    m_pItemDragSprites[i] = nullptr;
    m_pItemPriceLabels[i] = nullptr;
    m_bItemBuyable[i] = false;
  }
  m_pHomeButton = m_pSettingsButton = nullptr;
  m_pCoinsPanel = nullptr;
  m_pPopupCoinsLabel = m_pPopupCrystalsLabel = nullptr;
  m_pPopupMenu = nullptr;
  m_nShownPopupCoins = m_nShownPopupCrystals = -1;
  // Ends a touch still in progress: TouchMoved then returns at once and TouchEnded does not reach
  // for a drag sprite that is gone.
  m_nDragMode = kDragNone;
  m_nTouchedItem = -1;
  // CreatePowerUpPopup calls this method every time, so the caches are emptied only if a popup was
  // really taken down.
  if (bShown) engine::Director::get().purgeCaches();
}

// --- the strip ---------------------------------------------------------------------------

void CGameItemPopup::UpdatePowerUpScrollBar() {
  for (int i = 0; i < kNumPowerUpTypes; ++i) {
    const auto type = static_cast<ePowerUpType>(i);
    // Kept for StartItemDrag and IsItemBuyable, so what can be dragged always agrees with the tint
    // on show.
    m_bItemBuyable[i] = IsPowerUpBuyable(type);
    if (m_pItemIcons[i]) {
      // Locked items dark, the others that cannot be bought now grey.
      const engine::Rgb tint = m_bItemBuyable[i] ? kWhite : IsPowerUpLocked(type) ? kLockedTint : kUnaffordableTint;
      m_pItemIcons[i]->setColor(tint);
    }
    if (m_pItemPriceLabels[i]) m_pItemPriceLabels[i]->setColor(GetPowerUpPriceColour(type, !m_bItemBuyable[i]));
  }
}

void CGameItemPopup::ScrollPowerUpScrollBarLeft() { ScrollBy(-kScrollStep); }

void CGameItemPopup::ScrollPowerUpScrollBarRight() { ScrollBy(kScrollStep); }

void CGameItemPopup::ScrollBy(int designUnits) {
  if (!m_pItemBar) return;
  if (m_pItemBarAction) {
    if (!m_pItemBarAction->isDone()) return;  // one scroll at a time
    ReleaseItemBarAction();
  }
  const float x = m_pItemBar->getPositionX();
  const float step = SX(static_cast<float>(std::abs(designUnits)));
  // The strip rests at 0 with the first item in view and moves to negative x as it scrolls on. A
  // step right from 0 is cut back to 0, equals x, and starts no action.
  const float target = std::clamp(designUnits < 0 ? x - step : x + step, SX(-kScrollLimit), 0.0f);
  if (target == x) return;
  m_pItemBarAction =
      m_pItemBar->runAction(engine::MoveTo::create(kScrollSeconds, engine::Vec2(target, m_pItemBar->getPositionY())));
  // The extra reference keeps the action readable for isDone after the strip has finished with it.
  // ReleaseItemBarAction gives it back.
  if (m_pItemBarAction) m_pItemBarAction->retain();
}

void CGameItemPopup::ReleaseItemBarAction() {
  if (!m_pItemBarAction) return;
  // Stopped while our reference still holds the action, and before the pointer is lost. A scroll
  // under way ends where it is.
  if (m_pItemBar) m_pItemBar->stopAction(m_pItemBarAction);
  m_pItemBarAction->release();
  m_pItemBarAction = nullptr;
}

void CGameItemPopup::UpdatePowerUpPopupCoins() { ShowNumber(m_pPopupCoinsLabel, g_nCoins, m_nShownPopupCoins); }

void CGameItemPopup::UpdatePowerUpPopupCrystals() {
  ShowNumber(m_pPopupCrystalsLabel, g_nCrystals, m_nShownPopupCrystals);
}

// Covers the nodes outside the strip that would hide the view during a drag. StartItemDrag fades
// them and TouchEnded brings them back to 255.
void CGameItemPopup::SetSideOpacity(unsigned char opacity) {
  engine::Node* nodes[] = {m_pCoinsPanel, m_pPopupCoinsLabel, m_pPopupCrystalsLabel, m_pHomeButton,
                           m_pSettingsButton};
  for (engine::Node* node : nodes)
    if (node) node->setOpacity(opacity);
}

void CGameItemPopup::AlphaOutPowerUpPopupUI() { SetSideOpacity(kDraggedOpacity); }

void CGameItemPopup::RestorePowerUpPopupUI() { SetSideOpacity(255); }

void CGameItemPopup::DisableAllPopupButtons() { MobSetMenuEnabled(m_pPopupMenu, false); }

void CGameItemPopup::EnableAllPopupButtons() { MobSetMenuEnabled(m_pPopupMenu, true); }

// --- description, buying, question box ------------------------------------------------------

bool CGameItemPopup::CreatePowerUpDescriptionPopup(int type) {
  if (!IsValidPowerUpType(type)) return false;
  // Set before the popup is built, so it can name an item whose description failed to open;
  // ToggleDescription therefore asks IsShown as well.
  m_nDescItem = type;
  return m_desc.Create(m_pScene, static_cast<ePowerUpType>(type));
}

void CGameItemPopup::DestroyPowerUpDescriptionPopup() {
  m_desc.Destroy();
  m_nDescItem = -1;
}

bool CGameItemPopup::DropPowerUp(ePowerUpType type, const engine::Vec2& where) { return BuyPowerUp(type, where); }

bool CGameItemPopup::CreateMessageBox(const char* title, const char* text) {
  return m_msgBox.Create(m_pScene, title, text, m_onPress);
}

void CGameItemPopup::DestoryMessageBox() { m_msgBox.Destroy(); }

eItemPopupChoice CGameItemPopup::PowerUpPopupButtonCallback(engine::Object* sender) {
  // A null sender, or one that is not a node, ends as None.
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return eItemPopupChoice::None;
  switch (button->getTag()) {
    // Only reports the wish to leave. The caller decides when to open the question with
    // OpenExitMessageBox.
    case kTagHome:
      return eItemPopupChoice::ExitPrompt;
    case kTagReturn:
      return eItemPopupChoice::ResumePlay;
    case kTagSettings:
      return eItemPopupChoice::Settings;
    case kTagScrollRight:
      ScrollPowerUpScrollBarRight();
      return eItemPopupChoice::None;
    case kTagScrollLeft:
      ScrollPowerUpScrollBarLeft();
      return eItemPopupChoice::None;
    // The question box is created with the same handler as the popup's buttons, so its tags are
    // sorted out here and must differ from the popup's.
    case CGameMessageBox::kTagContinue:
      return eItemPopupChoice::LeaveGame;
    case CGameMessageBox::kTagClose:
      DestoryMessageBox();
      EnableAllPopupButtons();
      return eItemPopupChoice::BackToPopup;
    default:
      return eItemPopupChoice::None;
  }
}

// --- touches -------------------------------------------------------------------------------

engine::Vec2 CGameItemPopup::ToScreenDown(const engine::Vec2& location) {
  // Touches arrive with y growing upwards, while the layout counts down from the top of a screen
  // 1024 design units high. At scale 1 a touch at y 972 becomes 52, the row of the icons.
  return {location.x, SY(1024) - location.y};
}

int CGameItemPopup::ItemAt(const engine::Vec2& location) const {
  if (!m_pItemBar) return -1;
  // Icon boxes are in strip coordinates, so the scroll offset is taken out first. At scale 1, with
  // the strip at -92, a touch at x 127 becomes 219, the centre of item 1.
  const engine::Vec2 inStrip = location - m_pItemBar->getPosition();
  for (int i = 0; i < kNumPowerUpTypes; ++i) {
    if (m_pItemIcons[i] && m_pItemIcons[i]->getBoundingBox().contains(inStrip)) return i;
  }
  return -1;
}

void CGameItemPopup::TouchBegan(const engine::Vec2& location) {
  const engine::Vec2 p = ToScreenDown(location);
  // Recorded even for a touch outside the strip, because TouchEnded measures every tap from this
  // point.
  m_ptTouchStart = p;
  m_nTouchedItem = -1;
  // At scale 1 the window runs from 66 to 618 across and from 12 to 92 down, edges included.
  const bool inStrip = p.x >= SX(kStripLeft) && p.x <= SX(kStripLeft) + SX(kStripWidth) && p.y >= SY(kStripTop) &&
                       p.y <= SY(kStripTop) + SY(kStripHeight);
  if (!inStrip) {
    m_nDragMode = kDragNone;
    return;
  }
  // Takes the unflipped location, since bounding boxes have y growing upwards. The result may be
  // -1 between icons, and the touch can still scroll the strip.
  m_nTouchedItem = ItemAt(location);
  m_ptLastMove = p;
  m_nDragMode = kDragPending;
}

void CGameItemPopup::TouchMoved(const engine::Vec2& location) {
  if (m_nDragMode == kDragNone) return;
  const engine::Vec2 p = ToScreenDown(location);
  if (m_nDragMode == kDragPending) {
    const float dx = std::fabs(p.x - m_ptTouchStart.x);
    const float dy = std::fabs(p.y - m_ptTouchStart.y);
    // Returning here leaves m_ptLastMove at the starting point, so the first real move also makes
    // up for the travel spent deciding.
    if (dx <= kDragThreshold && dy <= kDragThreshold) return;
    // Mostly vertical travel pulls an item out, anything else scrolls: 8 across and 8 down is a
    // scroll. The choice holds until the touch ends.
    m_nDragMode = dy > dx ? kDragStart : kDragScroll;
  }
  if (m_nDragMode == kDragScroll) {
    MoveStrip(p);
    return;
  }
  // If the item is refused, the mode stays kDragStart and the next move tries again. Only a
  // success sets kDragItem, so the index and sprite used below are known to be valid.
  if (m_nDragMode == kDragStart) StartItemDrag();
  if (m_nDragMode == kDragItem) {
    CMobSprite* sprite = m_pItemDragSprites[m_nTouchedItem];
    // Points count downwards and nodes upwards, hence the minus. From (200, 50) to (210, 80) the
    // sprite moves 10 right and 30 down.
    sprite->setPosition(sprite->getPositionX() + (p.x - m_ptLastMove.x),
                        sprite->getPositionY() - (p.y - m_ptLastMove.y));
  }
  m_ptLastMove = p;
}

void CGameItemPopup::MoveStrip(const engine::Vec2& point) {
  if (!m_pItemBar) return;
  const float x = m_pItemBar->getPositionX() + (point.x - m_ptLastMove.x);
  // A refused move leaves m_ptLastMove alone, so the strip picks up again at the same spot under
  // the finger. With the strip at -10, a finger 15 to the right is refused (5); back at 8 to the
  // right, it gives -2.
  if (x > 0 || x < SX(-kScrollLimit)) return;  // beyond either end: the finger slides on
  m_pItemBar->setPositionX(x);
  m_ptLastMove = point;
}

void CGameItemPopup::StartItemDrag() {
  const int item = m_nTouchedItem;
  if (item < 0 || !m_bItemBuyable[item]) return;
  // Asked in addition to the stored flag, because the manager has its own say on whether the item
  // is available at this moment.
  if (!CPowerUpManager::GetManager()->IsPowerUpAvail(static_cast<ePowerUpType>(item))) return;
  CMobSprite* sprite = m_pItemDragSprites[item];
  const CMobSprite* icon = m_pItemIcons[item];
  if (!sprite || !icon || !m_pItemBar) return;
  // Turns the icon's strip position into a popup position. At scale 1, with the strip at -92, item
  // 1 at 219 starts its drag at 127.
  sprite->setPosition(icon->getPosition() + m_pItemBar->getPosition());
  sprite->setVisible(true);
  DestroyPowerUpDescriptionPopup();
  AlphaOutPowerUpPopupUI();
  // Set last, so a refusal above leaves neither a visible sprite nor faded counters behind.
  m_nDragMode = kDragItem;
}

eItemPopupChoice CGameItemPopup::TouchEnded(const engine::Vec2& location) {
  const engine::Vec2 p = ToScreenDown(location);
  eItemPopupChoice choice = eItemPopupChoice::None;
  if (m_nDragMode == kDragItem) {
    CMobSprite* sprite = m_pItemDragSprites[m_nTouchedItem];
    // Hidden whether or not the purchase succeeds; its position remains readable for the drop
    // below.
    sprite->setVisible(false);
    // Let go over the HUD, the item goes back to the strip unpaid.
    if (p.y > SY(kHudBottom) && DropPowerUp(static_cast<ePowerUpType>(m_nTouchedItem), sprite->getPosition()))
      choice = eItemPopupChoice::ResumePlay;
    RestorePowerUpPopupUI();
  } else if (std::fabs(p.x - m_ptTouchStart.x) < SX(kTapTravel)) {
    // Touches that began outside the strip get here too, which lets a tap on the playfield close
    // the description.
    ToggleDescription(p);
  }
  m_nDragMode = kDragNone;
  return choice;
}

void CGameItemPopup::ToggleDescription(const engine::Vec2& point) {
  if (point.y >= SY(kStripBottom)) {
    DestroyPowerUpDescriptionPopup();
    return;
  }
  // The tap landed between icons, so an open description stays as it is.
  if (m_nTouchedItem < 0) return;
  // A second tap on the item being described closes its description; a tap on another item opens
  // that one.
  if (m_desc.IsShown() && m_nDescItem == m_nTouchedItem)
    DestroyPowerUpDescriptionPopup();
  else
    CreatePowerUpDescriptionPopup(m_nTouchedItem);
}
