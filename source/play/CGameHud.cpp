/*
 * Builds the play scene's status display and keeps it in step with the game's global counters.
 * Init makes the nodes once, in a fixed order, as children of the scene. After that the label and
 * bar updates compare a global with the value last shown and touch a node only when the two
 * differ; where a remembered value can be reset, the next update draws again. Health does more:
 * its low-health blink moves on with every call, and a change also starts a slide of the bar and,
 * on a drop, the damage flash.
 */
#include "play/CGameHud.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "globals/Globals.h"
#include "play/ReleaseAction.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/ScaleTo.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobLayout.h"

using namespace ZidOda;

namespace {

constexpr size_t kPathSize = 512;

const engine::Rgb kYellow(255, 255, 0);
const engine::Rgb kGold(251, 190, 0);
const engine::Rgb kPurple(180, 72, 255);
const engine::Rgb kWhite(255, 255, 255);

const char kSmallFont[] = "impact_21.fnt";
const char kNumberFont[] = "showcard_white_36_stroke_2_black.fnt";
const char kCountdownFont[] = "showcard_white_90_stroke_3_black.fnt";

// z-orders of the HUD, in the scene.
constexpr int kOverlayZ = 1999;
// The dash is drawn in layers: back picture, bars, numbers, then the front picture over them all.
// The menu and the small texts lie above the front.
constexpr int kDashBackZ = 2000;
constexpr int kRewardZ = 2000;
constexpr int kBarZ = 2002;
constexpr int kNumberZ = 2008;
constexpr int kDashFrontZ = 2010;
constexpr int kCrystalWinZ = 2010;
constexpr int kMenuZ = 2011;
constexpr int kTextZ = 2012;
constexpr int kCrystalIconZ = 2015;
constexpr int kCountdownZ = 4000;

constexpr float kHealthBarWidth = 188;  // design units at full health
constexpr float kHealthSlideSeconds = 0.5f;
constexpr size_t kLevelTextRoom = 32;  // characters; "MOTHERSHIP BATTLE" is the longest

// The coin and crystal counts sit in a field beside their icon: a count wider
// than that (four digits and more) is drawn smaller instead of over the icon.
constexpr float kCountFieldWidth = 100;  // design units around the label's centre

void SetCount(engine::LabelBMFont* label, long value) {
  char text[24];
  std::snprintf(text, sizeof(text), "%ld", value);
  label->setString(text);
  const float width = label->getContentSize().width * g_fCommonScaleX;
  const float room = kCountFieldWidth * g_fPosScaleX;
  // Both axes take the same factor, so the digits keep their proportions: at scales of 1, a text
  // 125 wide gets 100 / 125 = 0.8, and one of 80 keeps 1.
  const float fit = width > room ? room / width : 1.0f;
  label->setScaleX(g_fCommonScaleX * fit);
  label->setScaleY(g_fCommonScaleY * fit);
}

// The buffer is taken as a reference to an array, so sizeof is its full size; a longer path is cut
// off but still terminated.
void FormatPath(char (&out)[kPathSize], const char* dir, const char* name) {
  std::snprintf(out, sizeof(out), "%s/%s", dir, name);
}

// Returns null, with nothing added to parent, when the image cannot be made; the caller has to
// check.
CMobSprite* AddImage(engine::Node* parent, const char* name, int z) {
  char path[kPathSize];
  FormatPath(path, g_szAppImageResDir, name);
  CMobSprite* sprite = CMobSprite::create(path);
  if (sprite) parent->addChild(sprite, z);
  return sprite;
}

// Limits the bar and the blink only. The health label prints the raw number, so 120 reads "120"
// beside a full bar.
int ClampHealth(int health) { return std::clamp(health, 0, 100); }

}  // namespace

CGameHud::CGameHud() = default;

CGameHud::~CGameHud() {
  // The reusable slide and the running action are retained separately, so each needs its own
  // release.
  if (m_pHealthBarSlide) m_pHealthBarSlide->release();
  ReleaseAction(m_pHealthBarAction);
}

bool CGameHud::Init(engine::Node* pScene, engine::Node* pPlayfield, engine::Node* pZibbleLayer,
                    engine::Object* pTarget, engine::Selector pauseSelector, bool bSurvival) {
  m_pScene = pScene;
  if (!m_pScene) return false;
  // The first step that fails ends the chain. CreateEffects comes before CreateDash, so the health
  // bars exist only when the slide does; UpdateHealth relies on this and does not check the slide.
  return CreateEffects() && m_damage.Init(m_pScene, pPlayfield, pZibbleLayer, kOverlayZ) && CreateDash() && CreateHudMenu(pTarget, pauseSelector) &&
         CreateLabels(bSurvival) && CreateRewardPool();
}

bool CGameHud::CreateEffects() {
  // The duration and end given here are only starting values: UpdateHealth sets both before each
  // run. The retain keeps the slide alive between runs.
  m_pHealthBarSlide = engine::ScaleTo::create(kHealthSlideSeconds, 1.0f);
  if (!m_pHealthBarSlide) return false;
  m_pHealthBarSlide->retain();
  return true;
}

bool CGameHud::CreateDash() {
  CMobSprite* back = AddImage(m_pScene, "ui_dash_top_back.png", kDashBackZ);
  MobSetNodePosAnchorScaleContent(back, 0, 0, 0, 1, 1, 1);

  m_pHealthBarGreen = AddImage(m_pScene, "ui_dash_health_bar_green.png", kBarZ);
  m_pHealthBarRed = AddImage(m_pScene, "ui_dash_health_bar_red.png", kBarZ);
  for (CMobSprite* bar : {m_pHealthBarGreen, m_pHealthBarRed}) {
    if (!bar) continue;
    // Anchored at its left edge, a bar shrinks and grows at its right end when only its x scale
    // changes.
    MobSetNodePosAnchor(bar, 485, 8, 0, 1);
    bar->setScaleX(kHealthBarWidth * g_fContentScaleX);
    bar->setScaleY(g_fContentScaleY);
  }
  if (m_pHealthBarRed) m_pHealthBarRed->setVisible(false);

  m_pProgressBar = CMobSprite::CreateTexture(6, 78, 756, 24, 145, 45, 0, 255);
  if (m_pProgressBar) {
    // Empty until UpdateProgress sets a share between 0 and 1 as the scale.
    m_pProgressBar->setScaleX(0);
    m_pScene->addChild(m_pProgressBar, kBarZ);
  }

  CMobSprite* front = AddImage(m_pScene, "ui_dash_top.png", kDashFrontZ);
  MobSetNodePosAnchorScaleContent(front, 0, 0, 0, 1, 1, 1);
  // Every piece is tried even when an earlier one is missing; only the result reports the gap.
  return back && m_pHealthBarGreen && m_pHealthBarRed && m_pProgressBar && front;
}

bool CGameHud::CreateHudMenu(engine::Object* pTarget, engine::Selector pauseSelector) {
  char up[kPathSize], down[kPathSize], disabled[kPathSize];
  FormatPath(up, g_szAppImageResDir, "buttons/ui_btn_pause_up.png");
  FormatPath(down, g_szAppImageResDir, "buttons/ui_btn_pause_down.png");
  FormatPath(disabled, g_szAppImageResDir, "buttons/ui_btn_pause_disabled.png");
  m_pPauseButton = CMobButton::createWithFile(up, down, disabled, pTarget, pauseSelector);
  if (!m_pPauseButton) return false;
  m_pPauseButton->setTag(kPauseButtonTag);
  // The button stays disabled until its user enables it through GetPauseButton.
  m_pPauseButton->setEnabled(false);
  MobSetNodePosAnchor(m_pPauseButton, 719, 38, 0.5f, 0.5f);
  m_pPauseButton->setScale(g_fContentScaleX);

  m_pHudMenu = engine::Menu::createWithItems({m_pPauseButton});
  if (!m_pHudMenu) return false;
  // With the menu at the scene's origin, the button's position in the menu is also its position in
  // the scene.
  m_pHudMenu->setPosition(0, 0);
  m_pScene->addChild(m_pHudMenu, kMenuZ);
  return true;
}

// Places the label by its centre, so a text of another length stays centred on x, y. Hidden labels
// are built here too, and showing them later is only a change of visibility.
engine::LabelBMFont* CGameHud::AddLabel(const char* szFont, const char* szText, int x, int y, int z,
                                        bool bVisible) {
  char path[kPathSize];
  FormatPath(path, g_szAppFontDir, szFont);
  engine::LabelBMFont* label = engine::LabelBMFont::create(szText, path);
  if (!label) return nullptr;
  MobSetNodePosAnchorScaleCommon(label, x, y, 0.5f, 0.5f, 1, 1);
  label->setVisible(bVisible);
  m_pScene->addChild(label, z);
  return label;
}

bool CGameHud::CreateLabels(bool bSurvival) {
  m_pLevelLabel = AddLabel(kSmallFont, "0", 384, 90, kTextZ, true);
  // The boss battle's text replaces the level's in the middle of play: its room
  // is made now.
  if (m_pLevelLabel) m_pLevelLabel->reserve(kLevelTextRoom);
  // SetLevelText copies into this string, which then needs no new memory for texts up to the
  // reserved length.
  m_sLevelText.reserve(kLevelTextRoom);
  m_pCoinsLabel = AddLabel(kNumberFont, "", 138, 42, kNumberZ, true);
  m_pCrystalsLabel = AddLabel(kNumberFont, "", 340, 42, kNumberZ, true);
  m_pHealthLabel = AddLabel(kNumberFont, "", 580, 42, kNumberZ, true);
  m_pCountdownLabel = AddLabel(kCountdownFont, "", 384, 512, kCountdownZ, false);
  char best[kTimeDisplaySize];
  CreateTimeDisplay(best, sizeof(best), static_cast<float>(g_nBestSurvivalTime));
  m_pSurvivalTimeLabel = AddLabel(kSmallFont, best, 384, 90, kTextZ, false);
  m_pBestTimeLabel = AddLabel(kSmallFont, "BEST  00:00", 694, 90, kTextZ, false);
  // One check for all seven labels; the colour calls below and the Survival clock, which is handed
  // three of them, then get no null pointer.
  if (!m_pLevelLabel || !m_pCoinsLabel || !m_pCrystalsLabel || !m_pHealthLabel || !m_pCountdownLabel ||
      !m_pSurvivalTimeLabel || !m_pBestTimeLabel)
    return false;
  m_pCoinsLabel->setColor(kGold);
  m_pCrystalsLabel->setColor(kPurple);
  m_pHealthLabel->setColor(kGold);
  m_pCountdownLabel->setColor(kYellow);
  for (engine::LabelBMFont* label : {m_pLevelLabel, m_pSurvivalTimeLabel, m_pBestTimeLabel}) label->setColor(kWhite);

  m_survival.SetLabels(m_pSurvivalTimeLabel, m_pBestTimeLabel, m_pLevelLabel);
  return m_crystal.Create(m_pScene, kCrystalIconZ, kCrystalWinZ, bSurvival);
}

// --- labels ---------------------------------------------------------------------

void CGameHud::UpdateCoins() {
  const long coins = g_nCoins;
  if (!m_pCoinsLabel || coins == m_nShownCoins) return;
  m_nShownCoins = coins;
  SetCount(m_pCoinsLabel, coins);
}

void CGameHud::UpdateCrystals() {
  const long crystals = g_nCrystals;
  if (!m_pCrystalsLabel || crystals == m_nShownCrystals) return;
  m_nShownCrystals = crystals;
  SetCount(m_pCrystalsLabel, crystals);
}

void CGameHud::UpdateLevel() {
  // The mode is clamped because it is used as an index into g_nGameLevel.
  const int mode = std::clamp(static_cast<int>(g_eGameMode), 0, kNumGameModes - 1);
  const int level = g_nGameLevel[mode];
  // Only the level number is compared. A text replaced by SetLevelText therefore stays while the
  // level is the same, until ResetShownLevel is called.
  if (!m_pLevelLabel || level == m_nShownLevel) return;
  m_nShownLevel = level;
  char text[32];
  if (mode == eGameModeSurvival) std::snprintf(text, sizeof(text), "SURVIVAL MODE");
  else if (mode == eGameModeLittleOnes) std::snprintf(text, sizeof(text), "LITTLE ONES MODE");
  else std::snprintf(text, sizeof(text), "LEVEL %d", level + 1);
  m_pLevelLabel->setString(text);
}

void CGameHud::SetLevelText(const char* szText) {
  if (!m_pLevelLabel) return;
  // A null text empties the label. m_nShownLevel is left alone on purpose of the comparison in
  // UpdateLevel.
  m_sLevelText.assign(szText ? szText : "");
  m_pLevelLabel->setString(m_sLevelText);
}

void CGameHud::UpdateProgress() {
  if (g_eGameMode != eGameModeStory || !m_pProgressBar || g_nTotalDeadZibbles == m_nShownProgress) return;
  m_nShownProgress = g_nTotalDeadZibbles;
  float share = 0;
  // With 15 of 60 dead the bar gets scale 0.25. A total of 0 skips the division and leaves the bar
  // empty.
  if (g_nTotalZibbles > 0) share = static_cast<float>(g_nTotalDeadZibbles) / static_cast<float>(g_nTotalZibbles);
  m_pProgressBar->setScaleX(std::clamp(share, 0.0f, 1.0f));
}

void CGameHud::UpdateHealth(float dt) {
  if (!m_pHealthBarGreen || !m_pHealthBarRed || !m_pHealthLabel) return;
  if (g_nHealthLeft <= kLowHealth) {
    // The blink gets faster as health falls: a swing one way takes about 0.59 s at health 32, 0.39
    // s at 16 and 0.2 s at 0. The added 0.2 also keeps the division by period below from dividing
    // by 0.
    const float period = static_cast<float>(ClampHealth(g_nHealthLeft)) / 33 * 0.40000004f + 0.2f;
    if (m_bHealthBlinkUp) {
      m_fHealthBlink += dt;
      if (m_fHealthBlink >= period) {
        m_fHealthBlink = period;
        m_bHealthBlinkUp = false;
      }
    } else {
      m_fHealthBlink -= dt;
      if (m_fHealthBlink <= 0) {
        m_fHealthBlink = 0;
        m_bHealthBlinkUp = true;
      }
    }
    // A blink time of 0 gives opacity 128, and one equal to the period gives 255.
    m_pHealthBarRed->setOpacity(static_cast<uint8_t>(128 + static_cast<int>(m_fHealthBlink * 127 / period)));
  }
  // Here 0, not -1, stands for nothing shown yet. The blink above comes before this return, so it
  // runs even when health has not changed.
  if (g_nHealthLeft == m_nShownHealth) return;

  char text[16];
  std::snprintf(text, sizeof(text), "%d", g_nHealthLeft);
  m_pHealthLabel->setString(text);

  const bool low = g_nHealthLeft <= kLowHealth;
  m_pHealthBarGreen->setVisible(!low);
  m_pHealthBarRed->setVisible(low);
  CMobSprite* shown = low ? m_pHealthBarRed : m_pHealthBarGreen;

  // Both bars are stopped because the one slide object may still be running on the bar that has
  // just been hidden; it must be free before it is given a new end and run again.
  m_pHealthBarGreen->stopAllActions();
  m_pHealthBarRed->stopAllActions();
  ReleaseAction(m_pHealthBarAction);

  const float full = kHealthBarWidth * g_fContentScaleX;
  float seconds = 0;
  if (m_nShownHealth != 0) {
    // Both bars start from the old value, so the slide looks unbroken when the colour changes.
    // From 100 to 75 the width goes from 188 to 141 design units in half a second.
    SetHealthBarsScaleX(static_cast<float>(ClampHealth(m_nShownHealth)) / 100 * full);
    seconds = kHealthSlideSeconds;
  } else {
    // With nothing shown before, the slide lasts 0 seconds and the bar goes straight to its end.
    SetHealthBarsScaleX(full);
  }
  m_pHealthBarSlide->setDuration(seconds);
  m_pHealthBarSlide->setEnd(static_cast<float>(ClampHealth(g_nHealthLeft)) / 100 * full, g_fContentScaleY);
  m_pHealthBarAction = shown->runAction(m_pHealthBarSlide);
  // Retained so that CheckHealthBarAction can still ask whether it is done after the node has
  // finished with it.
  m_pHealthBarAction->retain();

  // Must come before m_nShownHealth is overwritten. After a reset that value is 0, so filling up
  // to 100 is no drop and starts no flash.
  if (g_nHealthLeft < m_nShownHealth && !IsDamageActionRunning()) StartDamageAction();
  m_nShownHealth = g_nHealthLeft;
}

void CGameHud::SetHealthBarsScaleX(float fScaleX) {
  m_pHealthBarGreen->setScaleX(fScaleX);
  m_pHealthBarRed->setScaleX(fScaleX);
}

void CGameHud::CheckHealthBarAction() {
  if (m_pHealthBarAction && m_pHealthBarAction->isDone()) ReleaseAction(m_pHealthBarAction);
}

// --- countdown ----------------------------------------------------------------------

void CGameHud::UpdateCountdown() {
  // Rounds to the nearest second: 2.5 shows 3 and 2.4 shows 2. Below 0.5 the label is already
  // empty although the countdown still runs.
  const int shown = static_cast<int>(m_fCountdown + 0.5f);
  if (!m_pCountdownLabel || shown == m_nShownCountdown) return;
  m_nShownCountdown = shown;
  char text[16] = "";
  if (shown != 0) std::snprintf(text, sizeof(text), "%d", shown);
  m_pCountdownLabel->setString(text);
}

void CGameHud::ResetCountdown() {
  m_fCountdown = 3;
  // No rounded countdown is -1, since AdvanceCountdown stops at 0, so the next UpdateCountdown
  // sets the text. The label itself is not touched here.
  m_nShownCountdown = -1;
}

void CGameHud::AdvanceCountdown(float dt) {
  m_fCountdown = std::max(0.0f, m_fCountdown - dt);
  UpdateCountdown();
}

void CGameHud::ShowCountdownLabel(bool bShow) {
  if (m_pCountdownLabel) m_pCountdownLabel->setVisible(bShow);
}

// --- Survival -------------------------------------------------------------------------

void CGameHud::UpdateSurvival(float dt) {
  // Asked before the clock advances, so a minute completed by this call's Advance starts its
  // crystal on the next call.
  if (m_survival.TakeNewMinute()) m_crystal.Start();
  m_survival.Advance(dt);
  m_crystal.Check();
}

// --- floating rewards -------------------------------------------------------------------

bool CGameHud::CreateRewardPool() {
  char path[kPathSize];
  FormatPath(path, g_szAppFontDir, kNumberFont);
  // The floating numbers use the same font and gold as the coin count.
  return m_rewards.Create(m_pScene, kRewardZ, path, kGold);
}
