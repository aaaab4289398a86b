#include "CGameHud.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "Globals.h"
#include "PlayfieldRest.h"
#include "RewardInfo.h"
#include "SoundTable.h"
#include "engine/FadeOut.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/CMobSpriteSheet.h"
#include "zidoda/MobDesignPoint.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobRandom.h"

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
constexpr float kCameraFlashSeconds = 0.6f;
constexpr uint8_t kCameraFlashOpacity = 224;
constexpr float kShakeUnitsPerSecond = 16 / 1.2f;
constexpr float kCrystalFlightSeconds = 1.0f;
constexpr float kRewardRiseSeconds = 0.2f;
constexpr float kRewardFadeSeconds = 0.2f;
constexpr int kRewardRise = 48;
constexpr int kAnimFps = 15;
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
  const float fit = width > room ? room / width : 1.0f;
  label->setScaleX(g_fCommonScaleX * fit);
  label->setScaleY(g_fCommonScaleY * fit);
}

void FormatPath(char (&out)[kPathSize], const char* dir, const char* name) {
  std::snprintf(out, sizeof(out), "%s/%s", dir, name);
}

CMobSprite* AddImage(engine::Node* parent, const char* name, int z) {
  char path[kPathSize];
  FormatPath(path, g_szAppImageResDir, name);
  CMobSprite* sprite = CMobSprite::create(path);
  if (sprite) parent->addChild(sprite, z);
  return sprite;
}

int ClampHealth(int health) { return std::clamp(health, 0, 100); }

}  // namespace

CGameHud::CGameHud() = default;

CGameHud::~CGameHud() {
  if (m_pHealthBarSlide) m_pHealthBarSlide->release();
  if (m_pDamageFade) m_pDamageFade->release();
  if (m_pCameraFade) m_pCameraFade->release();
  Release(m_pCrystalMove);
  Release(m_pCrystalScale);
  Release(m_pHealthBarAction);
  Release(m_pDamageAction);
  Release(m_pFlashAction);
  Release(m_pCrystalMoveAction);
  Release(m_pCrystalScaleAction);
  for (SRewardSlot& slot : m_RewardPool) {
    Release(slot.m_pAction);
    if (slot.m_pLabel) slot.m_pLabel->release();
  }
}

void CGameHud::Release(engine::Action*& pAction) {
  if (pAction) pAction->release();
  pAction = nullptr;
}

bool CGameHud::Init(engine::Node* pScene, engine::Node* pPlayfield, engine::Node* pZibbleLayer,
                    engine::Object* pTarget, engine::Selector pauseSelector, bool bSurvival) {
  m_pScene = pScene;
  m_pPlayfield = pPlayfield;
  m_pZibbleLayer = pZibbleLayer;
  if (!m_pScene) return false;
  return CreateEffects() && CreateOverlays() && CreateDash() && CreateHudMenu(pTarget, pauseSelector) &&
         CreateLabels(bSurvival) && CreateRewardPool();
}

bool CGameHud::CreateEffects() {
  m_pHealthBarSlide = engine::ScaleTo::create(kHealthSlideSeconds, 1.0f);
  m_pDamageFade = engine::FadeOut::create(kCameraFlashSeconds);
  m_pCameraFade = engine::FadeOut::create(kCameraFlashSeconds);
  m_pCrystalMove = engine::MoveTo::create(kCrystalFlightSeconds, MobDesignPoint(340, 42));
  m_pCrystalScale = engine::ScaleTo::create(kCrystalFlightSeconds, 1.0f);
  if (!m_pHealthBarSlide || !m_pDamageFade || !m_pCameraFade || !m_pCrystalMove || !m_pCrystalScale) return false;
  for (engine::Action* made : std::initializer_list<engine::Action*>{m_pHealthBarSlide, m_pDamageFade, m_pCameraFade,
                                                                    m_pCrystalMove, m_pCrystalScale})
    made->retain();
  return true;
}

bool CGameHud::CreateOverlays() {
  m_pDamageOverlay = CMobSprite::CreateTexture(0, 0, 768, 1024, 255, 0, 0, 255);
  m_pFlashOverlay = CMobSprite::CreateTexture(0, 0, 768, 1024, 255, 255, 255, 192);
  if (!m_pDamageOverlay || !m_pFlashOverlay) return false;
  for (CMobSprite* overlay : {m_pDamageOverlay, m_pFlashOverlay}) {
    overlay->setVisible(false);
    m_pScene->addChild(overlay, kOverlayZ);
  }
  return true;
}

bool CGameHud::CreateDash() {
  CMobSprite* back = AddImage(m_pScene, "ui_dash_top_back.png", kDashBackZ);
  MobSetNodePosAnchorScaleContent(back, 0, 0, 0, 1, 1, 1);

  m_pHealthBarGreen = AddImage(m_pScene, "ui_dash_health_bar_green.png", kBarZ);
  m_pHealthBarRed = AddImage(m_pScene, "ui_dash_health_bar_red.png", kBarZ);
  for (CMobSprite* bar : {m_pHealthBarGreen, m_pHealthBarRed}) {
    if (!bar) continue;
    MobSetNodePosAnchor(bar, 485, 8, 0, 1);
    bar->setScaleX(kHealthBarWidth * g_fContentScaleX);
    bar->setScaleY(g_fContentScaleY);
  }
  if (m_pHealthBarRed) m_pHealthBarRed->setVisible(false);

  m_pProgressBar = CMobSprite::CreateTexture(6, 78, 756, 24, 145, 45, 0, 255);
  if (m_pProgressBar) {
    m_pProgressBar->setScaleX(0);
    m_pScene->addChild(m_pProgressBar, kBarZ);
  }

  CMobSprite* front = AddImage(m_pScene, "ui_dash_top.png", kDashFrontZ);
  MobSetNodePosAnchorScaleContent(front, 0, 0, 0, 1, 1, 1);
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
  m_pPauseButton->setEnabled(false);
  MobSetNodePosAnchor(m_pPauseButton, 719, 38, 0.5f, 0.5f);
  m_pPauseButton->setScale(g_fContentScaleX);

  m_pHudMenu = engine::Menu::createWithItems({m_pPauseButton});
  if (!m_pHudMenu) return false;
  m_pHudMenu->setPosition(0, 0);
  m_pScene->addChild(m_pHudMenu, kMenuZ);
  return true;
}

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
  m_sLevelText.reserve(kLevelTextRoom);
  m_pCoinsLabel = AddLabel(kNumberFont, "", 138, 42, kNumberZ, true);
  m_pCrystalsLabel = AddLabel(kNumberFont, "", 340, 42, kNumberZ, true);
  m_pHealthLabel = AddLabel(kNumberFont, "", 580, 42, kNumberZ, true);
  m_pCountdownLabel = AddLabel(kCountdownFont, "", 384, 512, kCountdownZ, false);
  char best[kTimeDisplaySize];
  CreateTimeDisplay(best, sizeof(best), static_cast<float>(g_nBestSurvivalTime));
  m_pSurvivalTimeLabel = AddLabel(kSmallFont, best, 384, 90, kTextZ, false);
  m_pBestTimeLabel = AddLabel(kSmallFont, "BEST  00:00", 694, 90, kTextZ, false);
  if (!m_pLevelLabel || !m_pCoinsLabel || !m_pCrystalsLabel || !m_pHealthLabel || !m_pCountdownLabel ||
      !m_pSurvivalTimeLabel || !m_pBestTimeLabel)
    return false;
  m_pCoinsLabel->setColor(kGold);
  m_pCrystalsLabel->setColor(kPurple);
  m_pHealthLabel->setColor(kGold);
  m_pCountdownLabel->setColor(kYellow);
  for (engine::LabelBMFont* label : {m_pLevelLabel, m_pSurvivalTimeLabel, m_pBestTimeLabel}) label->setColor(kWhite);

  m_pCrystalIcon = AddImage(m_pScene, "ui_crystal.png", kCrystalIconZ);
  if (!m_pCrystalIcon) return false;
  MobSetNodePosAnchorScaleContent(m_pCrystalIcon, 384, 90, 0.5f, 0.5f, 1, 1);
  m_pCrystalIcon->setVisible(false);

  if (!bSurvival) return true;
  m_pCrystalWinAnim = CreateAnimation("ui_crystal_win.plist", false);
  if (!m_pCrystalWinAnim || m_pCrystalWinAnim->getFrames().empty()) {
    m_pCrystalWinAnim = nullptr;  // an autoreleased sheet without frames goes with the frame
    return false;
  }
  MobSetNodePosAnchor(m_pCrystalWinAnim, 340, 42, 0.5f, 0.5f);
  m_pCrystalWinAnim->setScale(1.6f * g_fContentScaleX);
  m_pCrystalWinAnim->setVisible(false);
  m_pScene->addChild(m_pCrystalWinAnim, kCrystalWinZ);
  return true;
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
  const int mode = std::clamp(static_cast<int>(g_eGameMode), 0, kNumGameModes - 1);
  const int level = g_nGameLevel[mode];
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
  m_sLevelText.assign(szText ? szText : "");
  m_pLevelLabel->setString(m_sLevelText);
}

void CGameHud::UpdateProgress() {
  if (g_eGameMode != eGameModeStory || !m_pProgressBar || g_nTotalDeadZibbles == m_nShownProgress) return;
  m_nShownProgress = g_nTotalDeadZibbles;
  float share = 0;
  if (g_nTotalZibbles > 0) share = static_cast<float>(g_nTotalDeadZibbles) / static_cast<float>(g_nTotalZibbles);
  m_pProgressBar->setScaleX(std::clamp(share, 0.0f, 1.0f));
}

void CGameHud::UpdateHealth(float dt) {
  if (!m_pHealthBarGreen || !m_pHealthBarRed || !m_pHealthLabel) return;
  if (g_nHealthLeft <= kLowHealth) {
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
    m_pHealthBarRed->setOpacity(static_cast<uint8_t>(128 + static_cast<int>(m_fHealthBlink * 127 / period)));
  }
  if (g_nHealthLeft == m_nShownHealth) return;

  char text[16];
  std::snprintf(text, sizeof(text), "%d", g_nHealthLeft);
  m_pHealthLabel->setString(text);

  const bool low = g_nHealthLeft <= kLowHealth;
  m_pHealthBarGreen->setVisible(!low);
  m_pHealthBarRed->setVisible(low);
  CMobSprite* shown = low ? m_pHealthBarRed : m_pHealthBarGreen;

  m_pHealthBarGreen->stopAllActions();
  m_pHealthBarRed->stopAllActions();
  Release(m_pHealthBarAction);

  const float full = kHealthBarWidth * g_fContentScaleX;
  float seconds = 0;
  if (m_nShownHealth != 0) {
    SetHealthBarsScaleX(static_cast<float>(ClampHealth(m_nShownHealth)) / 100 * full);
    seconds = kHealthSlideSeconds;
  } else {
    SetHealthBarsScaleX(full);
  }
  m_pHealthBarSlide->setDuration(seconds);
  m_pHealthBarSlide->setEnd(static_cast<float>(ClampHealth(g_nHealthLeft)) / 100 * full, g_fContentScaleY);
  m_pHealthBarAction = shown->runAction(m_pHealthBarSlide);
  m_pHealthBarAction->retain();

  if (g_nHealthLeft < m_nShownHealth && !IsDamageActionRunning()) StartDamageAction();
  m_nShownHealth = g_nHealthLeft;
}

void CGameHud::SetHealthBarsScaleX(float fScaleX) {
  m_pHealthBarGreen->setScaleX(fScaleX);
  m_pHealthBarRed->setScaleX(fScaleX);
}

void CGameHud::CheckHealthBarAction() {
  if (m_pHealthBarAction && m_pHealthBarAction->isDone()) Release(m_pHealthBarAction);
}

// --- countdown ----------------------------------------------------------------------

void CGameHud::UpdateCountdown() {
  const int shown = static_cast<int>(m_fCountdown + 0.5f);
  if (!m_pCountdownLabel || shown == m_nShownCountdown) return;
  m_nShownCountdown = shown;
  char text[16] = "";
  if (shown != 0) std::snprintf(text, sizeof(text), "%d", shown);
  m_pCountdownLabel->setString(text);
}

void CGameHud::ResetCountdown() {
  m_fCountdown = 3;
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

char* CGameHud::CreateTimeDisplay(char* out, size_t nOutSize, float fSeconds) {
  if (!out || nOutSize == 0) return out;
  double seconds = fSeconds;
  if (!(seconds > 0)) seconds = 0;  // also not-a-number
  seconds = std::min(seconds, 4294967295.0);
  const uint32_t whole = static_cast<uint32_t>(seconds);
  std::snprintf(out, nOutSize, "%02u:%02u", static_cast<unsigned>(whole / 60), static_cast<unsigned>(whole % 60));
  return out;
}

void CGameHud::StartSurvivalRun() {
  m_fSurvivalTime = 0;
  m_nMinutesRewarded = static_cast<int>(g_nBestSurvivalTime / 60);
  if (m_pLevelLabel) m_pLevelLabel->setPositionX(static_cast<float>(MobScaleCoord(90, g_fPosScaleX)));
  char text[kTimeDisplaySize];
  if (m_pSurvivalTimeLabel) {
    m_pSurvivalTimeLabel->setString(CreateTimeDisplay(text, sizeof(text), 0));
    m_pSurvivalTimeLabel->setVisible(true);
  }
  if (m_pBestTimeLabel) m_pBestTimeLabel->setVisible(true);
  UpdateBestTime();
}

void CGameHud::UpdateSurvival(float dt) {
  const int minutes = static_cast<int>(m_fSurvivalTime / 60);
  if (minutes > m_nMinutesRewarded) {
    m_nMinutesRewarded = minutes;
    StartCrystalFlight();
  }
  UpdateSurvivalTimer(dt);
  CheckCrystalFlight();
}

void CGameHud::UpdateSurvivalTimer(float dt) {
  m_fSurvivalTime += dt;
  char text[kTimeDisplaySize];
  if (m_pSurvivalTimeLabel) m_pSurvivalTimeLabel->setString(CreateTimeDisplay(text, sizeof(text), m_fSurvivalTime));
  if (static_cast<double>(m_fSurvivalTime) > static_cast<double>(g_nBestSurvivalTime)) {
    g_nBestSurvivalTime = static_cast<uint32_t>(std::min(static_cast<double>(m_fSurvivalTime), 4294967295.0));
    UpdateBestTime();
  }
}

void CGameHud::UpdateBestTime() {
  char time[kTimeDisplaySize];
  char text[kTimeDisplaySize + 8];
  std::snprintf(text, sizeof(text), "BEST  %s",
                CreateTimeDisplay(time, sizeof(time), static_cast<float>(g_nBestSurvivalTime)));
  if (m_pBestTimeLabel) m_pBestTimeLabel->setString(text);
}

void CGameHud::StartCrystalFlight() {
  if (!m_pCrystalIcon) return;
  if (m_pCrystalMoveAction || m_pCrystalScaleAction) PayCrystal();  // the earlier flight lands at once
  MobSetNodePosAnchor(m_pCrystalIcon, 384, 90, 0.5f, 0.5f);
  m_pCrystalIcon->setScale(0.2f);
  m_pCrystalIcon->setVisible(true);
  m_pCrystalMoveAction = m_pCrystalIcon->runAction(m_pCrystalMove);
  m_pCrystalMoveAction->retain();
  m_pCrystalScaleAction = m_pCrystalIcon->runAction(m_pCrystalScale);
  m_pCrystalScaleAction->retain();
}

void CGameHud::PayCrystal() {
  if (m_pCrystalIcon) {
    m_pCrystalIcon->stopAllActions();
    m_pCrystalIcon->setVisible(false);
  }
  Release(m_pCrystalMoveAction);
  Release(m_pCrystalScaleAction);
  g_nCrystals += 1;
  if (m_pCrystalWinAnim) {
    m_pCrystalWinAnim->setVisible(true);
    m_pCrystalWinAnim->play(eAnimPlayOnce, kAnimFps, 1);
  }
}

void CGameHud::CheckCrystalFlight() {
  if (m_pCrystalMoveAction && m_pCrystalScaleAction && m_pCrystalMoveAction->isDone() &&
      m_pCrystalScaleAction->isDone())
    PayCrystal();
  if (m_pCrystalWinAnim && m_pCrystalWinAnim->isVisible() &&
      m_pCrystalWinAnim->getCurFrame() == m_pCrystalWinAnim->getFrameCount()) {
    m_pCrystalWinAnim->stop();
    m_pCrystalWinAnim->setVisible(false);
  }
}

// --- floating rewards -------------------------------------------------------------------

void CGameHud::UpdateRewards() {
  RemoveFinishedRewards();
  if (g_nNumRewardInfo == 0) return;
  const int pending = std::clamp(g_nNumRewardInfo, 0, kMaxRewardInfo);
  for (int i = 0; i < pending && m_nNumRewardLabels < kMaxRewardLabels; ++i) {
    const SRewardInfo& info = g_sRewardInfo[i];
    AddRewardLabel(info.m_nCoins, info.m_nX, info.m_nY);
  }
  InitRewardInfo();
}

bool CGameHud::CreateRewardPool() {
  char path[kPathSize];
  FormatPath(path, g_szAppFontDir, kNumberFont);
  const float rise = static_cast<float>(MobScaleCoord(kRewardRise, g_fPosScaleY));
  for (SRewardSlot& slot : m_RewardPool) {
    // Room for the longest number, so a new one reuses the glyph storage.
    slot.m_pLabel = engine::LabelBMFont::create("-0000000000", path);
    if (!slot.m_pLabel) return false;
    slot.m_pLabel->retain();
    slot.m_pLabel->setColor(kGold);
    slot.m_pAction = engine::Sequence::create(
        {engine::MoveBy::create(kRewardRiseSeconds, engine::Vec2(0, rise)), engine::FadeOut::create(kRewardFadeSeconds)});
    slot.m_pAction->retain();
  }
  return true;
}

void CGameHud::RemoveFinishedRewards() {
  int kept = 0;
  for (int i = 0; i < m_nNumRewardLabels; ++i) {
    SRewardSlot& slot = m_RewardPool[m_nRewardRunning[i]];
    if (slot.m_pAction->isDone()) {
      slot.m_pLabel->removeFromParent(true);
      slot.m_bBusy = false;
    } else {
      m_nRewardRunning[kept++] = m_nRewardRunning[i];
    }
  }
  m_nNumRewardLabels = kept;
}

void CGameHud::AddRewardLabel(int nCoins, int x, int y) {
  int free = 0;
  while (free < kMaxRewardLabels && (m_RewardPool[free].m_bBusy || !m_RewardPool[free].m_pLabel)) ++free;
  if (free == kMaxRewardLabels) return;
  SRewardSlot& slot = m_RewardPool[free];
  char text[16] = "";
  if (nCoins != 0) std::snprintf(text, sizeof(text), "%d", nCoins);
  engine::LabelBMFont* label = slot.m_pLabel;
  label->setString(text);
  label->setOpacity(255);
  MobSetNodePosAnchorScaleCommon(label, x, y, 0.5f, 0.5f, 1, 1);
  m_pScene->addChild(label, kRewardZ);
  label->runAction(slot.m_pAction);
  slot.m_bBusy = true;
  m_nRewardRunning[m_nNumRewardLabels++] = free;
}

// --- flashes and shake ------------------------------------------------------------------

bool CGameHud::IsDamageActionRunning() const { return m_pDamageAction && !m_pDamageAction->isDone(); }
bool CGameHud::IsCameraActionRunning() const { return m_pFlashAction && !m_pFlashAction->isDone(); }

void CGameHud::PlayCough() const {
  static const int kAbove[] = {80, 65, 50, 40, 30, 20, 10};  // health above: cough 1..6, deep 1
  int sound = kSoundCough1;
  for (int above : kAbove) {
    if (g_nHealthLeft > above) break;
    ++sound;
  }
  PlaySoundEffect(sound);
}

void CGameHud::StartDamageAction() {
  if (!m_pDamageOverlay) return;
  if (IsDamageActionRunning()) CancelDamageAction();
  else PlayCough();
  Release(m_pDamageAction);

  const int lost = 100 - ClampHealth(g_nHealthLeft);
  m_pDamageOverlay->setOpacity(static_cast<uint8_t>(lost * 128 / 100 + 127));
  m_pDamageOverlay->setVisible(true);
  const float seconds = static_cast<float>(lost) * 0.3f / 100 + 0.3f;
  m_pDamageFade->setDuration(seconds);
  m_pDamageAction = m_pDamageOverlay->runAction(m_pDamageFade);
  m_pDamageAction->retain();
  g_fScreenShakeTime = 2 * seconds;
}

void CGameHud::CheckDamageAction() {
  if (!m_pDamageAction || !m_pDamageAction->isDone()) return;
  Release(m_pDamageAction);
  m_pDamageOverlay->setVisible(false);
}

void CGameHud::CancelDamageAction() {
  if (!m_pDamageAction) return;
  m_pDamageOverlay->stopAction(m_pDamageAction);
  Release(m_pDamageAction);
  m_pDamageOverlay->setVisible(false);
}

void CGameHud::StartCameraAction() {
  if (!m_pFlashOverlay) return;
  CancelCameraAction();
  PlaySoundEffect(kSoundCameraFlash);
  m_pFlashOverlay->setOpacity(kCameraFlashOpacity);
  m_pFlashOverlay->setVisible(true);
  m_pFlashAction = m_pFlashOverlay->runAction(m_pCameraFade);
  m_pFlashAction->retain();
}

void CGameHud::CheckCameraAction() {
  if (!m_pFlashAction || !m_pFlashAction->isDone()) return;
  Release(m_pFlashAction);
  m_pFlashOverlay->setVisible(false);
}

void CGameHud::CancelCameraAction() {
  if (!m_pFlashAction) return;
  m_pFlashOverlay->stopAction(m_pFlashAction);
  Release(m_pFlashAction);
  m_pFlashOverlay->setVisible(false);
}

void CGameHud::UpdateScreenShake(float dt) {
  if (g_fScreenShakeTime <= 0) return;
  g_fScreenShakeTime = std::max(0.0f, g_fScreenShakeTime - dt);
  const float amplitude = g_fScreenShakeTime * kShakeUnitsPerSecond;
  const int rx = 100 - static_cast<int>(MobRand() % 200);
  const int ry = 100 - static_cast<int>(MobRand() % 200);

  int offsetX = MobScaleCoord(amplitude * static_cast<float>(std::abs(rx)) / 100, g_fPosScaleX);
  if (rx < 0) offsetX = -offsetX;
  const float d = amplitude * static_cast<float>(std::abs(ry)) / 100;
  const float rest = static_cast<float>(kPlayfieldRestY);
  if (ry < 0)
    PlacePlayLayers(offsetX, g_nHeight - MobScaleCoord(rest - d, g_fPosScaleY), -MobScaleCoord(d, g_fPosScaleY));
  else
    PlacePlayLayers(offsetX, g_nHeight - MobScaleCoord(rest + d, g_fPosScaleY), MobScaleCoord(d, g_fPosScaleY));
}

void CGameHud::PlacePlayLayers(int nOffsetX, int nPlayfieldY, int nZibbleY) {
  if (m_pPlayfield) m_pPlayfield->setPosition(static_cast<float>(nOffsetX), static_cast<float>(nPlayfieldY));
  if (m_pZibbleLayer) m_pZibbleLayer->setPosition(static_cast<float>(nOffsetX), static_cast<float>(nZibbleY));
}

void CGameHud::StopScreenShake() {
  g_fScreenShakeTime = 0;
  // Both layers: a zibble layer left displaced would draw zibbles away from where
  // touches find them.
  if (m_pPlayfield) m_pPlayfield->setPosition(GetPlayfieldRestPosition());
  if (m_pZibbleLayer) m_pZibbleLayer->setPosition(0, 0);
}
