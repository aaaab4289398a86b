/*
 * Shows a table of games as buttons, four at a time, and hands the pressed one to
 * LaunchSelfPromoAd. The init method builds the frame, sheets, buttons and arrows in that order,
 * then UpdateAds lays out the visible window. Buttons are packed into slots, and m_nAdPage is the
 * first slot shown, while the tag of a button leads back to its entry in g_sGameAdInfo. A press
 * records the game and sets m_nState; the state handlers then launch it and time the pause.
 * Leaving the scene gives back the sheets that LoadSheets marked.
 */
#include "scenes/CSceneMoreGames.h"

#include <cstdio>

#include "scenes/FrontEndFrame.h"
#include "globals/Globals.h"
#include "popups/PopupNodes.h"
#include "ads/SelfPromoAd.h"
#include "sound/SoundTable.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/SpriteFrameCache.h"
#include "zidoda/CMobAnalytics.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobMenu.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobPlatformQueries.h"
#include "zidoda/ZidOdaPlatform.h"

namespace {

constexpr int kArrowMenuZ = 1;
constexpr int kBannerZ = 104;
constexpr int kLabelZ = 105;
constexpr int kPathSize = ZidOda::kMobAssetDirSize + 64;
constexpr float kAdScale = 1.25f;

const char kLabelFont[] = "calibri_bold_white_36.fnt";

// snprintf returns the length the full path would need, so kPathSize or more means the path was
// cut short. That gives false, as an error does, and the callers then skip the sheet.
bool sheetPath(char* out, int n) {
  const int len = std::snprintf(out, kPathSize, "%s/ui_btn_ads_%d.plist", ZidOda::g_szAppSheetResDir, n);
  return len > 0 && len < kPathSize;
}

// Grid places: columns 232 and 536, rows 320 and 712 (labels 136 below).
int columnX(int i) { return i % 2 == 0 ? 232 : 536; }
// Places 0 and 1 are the upper row, 2 and 3 the lower. Place 3 gets column 536 and offset 392, so
// its button is at y 320 + 392 = 712 and its label at 456 + 392 = 848.
int rowOffset(int i) { return i < 2 ? 0 : 392; }

}  // namespace

engine::Scene* CSceneMoreGames::scene() { return CreateScene<CSceneMoreGames>(); }

CSceneMoreGames* CSceneMoreGames::create() { return CreateLayer<CSceneMoreGames>(); }

bool CSceneMoreGames::init() {
  if (!CSceneBase::init()) return false;
  const bool bTableSound = SetStateHandlers<CSceneMoreGames>(
      "CSceneMoreGames", {kStateIdleEnter, kStateSceneChangeWait},
      {{kStateIdleEnter, &CSceneMoreGames::OnStateIdleEnter},
       {kStateIdle, &CSceneMoreGames::OnStateIdle},
       {kStateInstallAppEnter, &CSceneMoreGames::OnStateInstallAppEnter},
       {kStateInstallApp, &CSceneMoreGames::OnStateInstallApp},
       {kStateSceneChangeWait, &CSceneMoreGames::OnStateSceneChangeWait}},
      {{5, 8}});  // numbers the scene leaves out
  if (!bTableSound) return false;

  // Never a dead end: the back key first, then every piece that can be made; a
  // missing sheet or picture only leaves out the games it would have shown.
  setBackKeyEnabled(true);
  m_nState = kStateIdleEnter;
  m_pButtonMenu = AddFrontEndFrame(this, {"chapter_2_background.png", "MORE GAMES", false},
                                   engine::Handler(this, engine::selector(&CSceneMoreGames::BackButtonCallback)));
  // AddGameButtons uses m_pButtonMenu without a check, so the scene stops building here, with the
  // back key already on.
  if (!m_pButtonMenu) return true;
  LoadSheets();
  AddGameButtons();
  // The last slot the window may start at: 9 buttons give 5, showing slots 5 to 8, while 4 or
  // fewer give 0.
  m_nAdPageMax = m_nNumButtons > kVisibleAds ? m_nNumButtons - kVisibleAds : 0;
  AddArrows();

  if (g_pAnalytics) g_pAnalytics->logEventWithParam("Entered", "Entered", "More_Games");
  UpdateAds();
  return true;
}

// Marks each sheet that went in, so that onDeactivate removes just those; in low resolution that
// is at most the first.
void CSceneMoreGames::LoadSheets() {
  const int sheets = ZidOda::g_bIsLowRes ? 1 : kNumSheets;
  char path[kPathSize];
  for (int n = 1; n <= sheets; ++n) {
    if (sheetPath(path, n) && engine::SpriteFrameCache::instance().addSpriteFramesWithFile(path))
      m_bSheetLoaded[n - 1] = true;
  }
}

// Here k walks the table, while b grows only when button, banner and label were all made. If entry
// 2 is this game and nothing fails, entry 3 lands in slot 2 with tag 103. The three arrays share
// the slot index, and UpdateAds relies on slots below m_nNumButtons being filled.
void CSceneMoreGames::AddGameButtons() {
  const engine::Rgb white(255, 255, 255);
  int b = 0;
  // The limit on b protects the arrays, which are one shorter than the table, if g_nOurGameAd
  // matches no entry.
  for (int k = 0; k < kNumGameAds && b < kNumButtons; ++k) {
    if (k == g_nOurGameAd) continue;
    char up[64], down[64];
    std::snprintf(up, sizeof up, "ui_btn_ad_%s_up.png", g_sGameAdInfo[k].szCode);
    std::snprintf(down, sizeof down, "ui_btn_ad_%s_down.png", g_sGameAdInfo[k].szCode);
    CMobButton* button =
        CMobButton::create(up, down, up, this, engine::selector(&CSceneMoreGames::AdButtonCallback));
    CMobSprite* banner = CMobSprite::CreateTexture(0, 0, 164, 30, 212, 12, 12, 255);
    engine::LabelBMFont* label = AddPopupLabel(this, "INSTALLED", kLabelFont, 0, 0, kLabelZ, white,
                                               ZidOda::g_fCommonScaleX, ZidOda::g_fCommonScaleY);
    if (!button || !banner || !label) {
      // A game without its pictures is left out (the label is already on the layer).
      if (label) label->removeFromParent();
      continue;
    }
    button->setTag(kButtonTagFirst + k);
    button->setVisible(false);
    banner->setVisible(false);
    label->setVisible(false);
    addChild(banner, kBannerZ);
    m_pButtonMenu->addChild(button);
    m_pAdButtons[b] = button;
    m_pBanners[b] = banner;
    m_pInstalledLabels[b] = label;
    ++b;
  }
  m_nNumButtons = b;
}

// The arrows come as a pair or not at all. UpdateArrowButtons tests only the left pointer before
// using both, so each failure path here clears both.
void CSceneMoreGames::AddArrows() {
  m_pLeftArrow = MakePopupButton("ui_btn_arrow_left", true, 0, 512, kTagLeftArrow,
                                 engine::Handler(this, engine::selector(&CSceneMoreGames::LeftArrowButtonCallback)));
  m_pRightArrow =
      MakePopupButton("ui_btn_arrow_right", true, 648, 512, kTagRightArrow,
                      engine::Handler(this, engine::selector(&CSceneMoreGames::RightArrowButtonCallback)));
  if (!m_pLeftArrow || !m_pRightArrow) {
    m_pLeftArrow = m_pRightArrow = nullptr;
    return;
  }
  MobSetNodePosAnchor(m_pLeftArrow, 0, 512, 0.0f, 0.5f);
  MobSetNodePosAnchor(m_pRightArrow, 648, 512, 0.0f, 0.5f);
  m_pArrowMenu = CMobMenu::createWithList({m_pLeftArrow, m_pRightArrow});
  if (!m_pArrowMenu) {
    m_pLeftArrow = m_pRightArrow = nullptr;
    return;
  }
  m_pArrowMenu->setPosition(0.0f, 0.0f);
  m_pArrowMenu->setMenuHoldButtonCallback(this, engine::selector(&CSceneMoreGames::MenuHoldButtonCallback));
  addChild(m_pArrowMenu, kArrowMenuZ);
  UpdateArrowButtons();
}

void CSceneMoreGames::OnFrameStart(float dt) { m_fFrameTime = dt; }

void CSceneMoreGames::onDeactivate() {
  CSceneBase::onDeactivate();
  char path[kPathSize];
  // Sheets that were not loaded have a false flag and are skipped. Clearing the flag keeps a
  // second call from removing a sheet again.
  for (int n = 1; n <= kNumSheets; ++n) {
    if (m_bSheetLoaded[n - 1] && sheetPath(path, n)) engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(path);
    m_bSheetLoaded[n - 1] = false;
  }
  engine::Director::get().purgeCaches();
}

// --- the window of games ----------------------------------------------------------------

void CSceneMoreGames::UpdateAds() {
  for (int b = 0; b < m_nNumButtons; ++b) {
    m_pAdButtons[b]->setVisible(false);
    m_pBanners[b]->setVisible(false);
    m_pInstalledLabels[b]->setVisible(false);
  }
  // Slot m_nAdPage goes to place 0, so a step from page 2 to page 3 moves slot 4 from place 2 to
  // place 1. The second test leaves places empty when there are fewer than four buttons.
  for (int i = 0; i < kVisibleAds && m_nAdPage + i < m_nNumButtons; ++i) {
    const int b = m_nAdPage + i;
    CMobButton* button = m_pAdButtons[b];
    const int x = columnX(i), r = rowOffset(i);
    // Asked again on each call, so turning the page picks up a changed answer. The tag gives the
    // table index, which can differ from the slot b.
    const bool bInstalled = MobIsAppInstalled(g_sGameAdInfo[button->getTag() - kButtonTagFirst].szPackage);
    MobSetNodePosAnchorScaleContent(button, x, 320 + r, 0.5f, 0.5f, kAdScale, kAdScale);
    button->setVisible(true);
    button->setEnabled(!bInstalled);
    if (!bInstalled) continue;
    MobSetNodePosAnchor(m_pBanners[b], x, 456 + r, 0.5f, 0.5f);
    m_pBanners[b]->setVisible(true);
    MobSetNodePosAnchorScaleCommon(m_pInstalledLabels[b], x, 456 + r, 0.5f, 0.5f, 1.0f, 1.0f);
    m_pInstalledLabels[b]->setVisible(true);
  }
}

void CSceneMoreGames::UpdateArrowButtons() {
  if (!m_pLeftArrow) return;
  m_pLeftArrow->setEnabled(true);
  m_pRightArrow->setEnabled(true);
  if (m_nAdPage == 0)
    m_pLeftArrow->setEnabled(false);
  else if (m_nAdPage == m_nAdPageMax)
    m_pRightArrow->setEnabled(false);
}

// The clamp lets the arrow callbacks ask for one step past an end: -1 becomes 0. The page must
// change before the two updates, because both read it.
void CSceneMoreGames::ShowPage(int page) {
  PlaySoundEffect(kSoundButton);
  m_nAdPage = page < 0 ? 0 : (page > m_nAdPageMax ? m_nAdPageMax : page);
  UpdateAds();
  UpdateArrowButtons();
}

// --- buttons and keys -------------------------------------------------------------------

void CSceneMoreGames::AdButtonCallback(engine::Object* sender) {
  PlaySoundEffect(kSoundButton);
  m_nChosenGame = static_cast<engine::Node*>(sender)->getTag() - kButtonTagFirst;
  m_nState = kStateInstallAppEnter;
}

void CSceneMoreGames::LeftArrowButtonCallback(engine::Object* /*sender*/) { ShowPage(m_nAdPage - 1); }

void CSceneMoreGames::RightArrowButtonCallback(engine::Object* /*sender*/) { ShowPage(m_nAdPage + 1); }

void CSceneMoreGames::MenuHoldButtonCallback(engine::Object* sender) {
  if (sender == m_pLeftArrow)
    ShowPage(0);
  else if (sender == m_pRightArrow)
    ShowPage(m_nAdPageMax);
}

void CSceneMoreGames::BackButtonCallback(engine::Object* /*sender*/) {
  // Once a switch has been accepted, further presses do nothing, so it is not requested twice.
  if (m_nState == kStateSceneChangeWait) return;
  PlaySoundEffect(kSoundButton);
  // Without a menu scene the player stays here, free to try again.
  m_nState = SwitchToScene(eSceneMenu, 0) ? kStateSceneChangeWait : kStateIdleEnter;
}

void CSceneMoreGames::onBackKey() { BackButtonCallback(nullptr); }

// --- states -----------------------------------------------------------------------------

void CSceneMoreGames::OnStateIdleEnter(float /*dt*/) { m_nState = kStateIdle; }

void CSceneMoreGames::OnStateIdle(float /*dt*/) {}

void CSceneMoreGames::OnStateInstallAppEnter(float /*dt*/) {
  m_fTimer = 0;
  LaunchSelfPromoAd(m_nChosenGame);
  m_nState = kStateInstallApp;
}

// Adds up the time kept by OnFrameStart, not its own parameter. The test is strict: with frames of
// 0.1 s the sum is 0.2 after two, and the pause ends on the third.
void CSceneMoreGames::OnStateInstallApp(float /*dt*/) {
  m_fTimer += m_fFrameTime;
  if (m_fTimer > kInstallPause) m_nState = kStateIdleEnter;
}

void CSceneMoreGames::OnStateSceneChangeWait(float /*dt*/) {}
