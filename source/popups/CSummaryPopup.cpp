/*
 * Runs the end-of-level popup as a small state machine. Begin stores the bonuses and resets the
 * counters, Create builds the nodes hidden and starts the drop, and Update then advances
 * m_nSummaryStep through the Step methods. The steps share one clock, m_fStateTime, which Tick
 * sets back to zero at each count, so a new step starts with a fresh clock. Coins and crystals are
 * paid when the flight ends, and the buttons come alive in the last step. The short form skips the
 * counting and has live buttons from the start.
 */
#include "popups/CSummaryPopup.h"

#include <algorithm>
#include <cstdio>

#include "popups/CGamePopupsHost.h"
#include "popups/PopupNodes.h"
#include "sound/SoundTable.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "zidoda/CMobButton.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobSound.h"

using namespace ZidOda;

namespace {

constexpr uint8_t kShadeAlpha = 128;

constexpr engine::Rgb kBlack(0, 0, 0);
constexpr engine::Rgb kYellow(255, 255, 0);
constexpr engine::Rgb kGold(251, 190, 0);
constexpr engine::Rgb kPurple(180, 72, 255);

const char kFont30[] = "showcard_white_30.fnt";
const char kFont36[] = "showcard_white_36_stroke_2_black.fnt";
const char kFont60[] = "showcard_white_60_stroke_3_black.fnt";

constexpr int kBackgroundX = 394, kBackgroundY = 579;
constexpr int kSplatX = 344, kSplatY = 680;
constexpr int kLabelZ = 2;
constexpr int kCaptionX = 338, kValueX = 524;
constexpr int kCrushY = 492, kHealthY = 532;
constexpr int kTotalCaptionX = 324, kTotalY = 612, kTotalFailedY = 660;
constexpr int kAwardX = 544, kAwardY = 690;
// In Survival the two bonus rows move from 492 and 532 to 504 and 544; the total row does not
// move.
constexpr int kSurvivalShift = 12;

// The counting clock of each step, in seconds.
constexpr float kCrushInterval = 0.06666667f;
constexpr float kHealthInterval = 0.1f;
constexpr float kSplatInterval = 0.5f;
constexpr float kCrystalInterval = 0.4f;
constexpr float kFlightSeconds = 1.2f;
// Where the flying labels land: the HUD's coins and crystals.
constexpr float kTotalFlyToX = 138, kAwardFlyToX = 340, kFlyToY = 80;

struct sButtonSpec {
  const char* name;
  int x;
};
// Indexed by tag: home, share, replay, next.
constexpr sButtonSpec kButtonSpecs[] = {
    {"ui_btn_home_small", 309}, {"ui_btn_share", 237}, {"ui_btn_replay", 512}, {"ui_btn_return", 584}};
constexpr int kButtonY = 774;
// Must stay the index of the next button in kButtonSpecs, since the health rule is applied by this
// tag.
constexpr int kNextTag = 3;

// The format must take exactly one int. The 24 bytes hold a sign and the digits of a 32-bit value
// with room to spare.
void setNumber(engine::LabelBMFont* label, const char* format, int value) {
  if (!label) return;
  char text[24];
  std::snprintf(text, sizeof text, format, value);
  label->setString(text);
}

void show(engine::Node* node, bool bVisible = true) {
  if (node) node->setVisible(bVisible);
}

bool isStory() { return g_eGameMode == eGameModeStory; }
bool hasHealthLeft() { return g_nHealthLeft > 0; }

}  // namespace

CSummaryPopup::CSummaryPopup(CGamePopupsHost& host, engine::Handler onButton)
    : m_host(host), m_onButton(std::move(onButton)) {}

CSummaryPopup::~CSummaryPopup() { StopCounterSound(); }

// The splat count is clamped because it indexes m_pSplatSprites: 5 becomes 3 and -1 becomes 0. The
// steps are taken as given and must be positive, or a bonus above zero would never be reached.
void CSummaryPopup::Begin(const sSummaryBonus& bonus) {
  m_bonus = bonus;
  m_bonus.nSplats = std::clamp(m_bonus.nSplats, 0, kMaxSplats);
  m_nCrushShown = m_nHealthShown = m_nSplatsShown = m_nCrystalsShown = 0;
  m_nSummaryStep = 0;
  m_fStateTime = 0;
  StopCounterSound();
}

// Closes an earlier popup first. If the background fails, m_pRoot stays set, so IsOpen still
// reports true until Destroy.
engine::Node* CSummaryPopup::OpenRoot(const char* background) {
  Destroy();
  m_pRoot = m_host.OpenPopupRoot(kShadeAlpha);
  if (!m_pRoot) return nullptr;
  if (!AddPopupImage(m_pRoot, background, kBackgroundX, kBackgroundY, 1)) return nullptr;
  return m_pRoot;
}

bool CSummaryPopup::Create() {
  m_bShort = false;
  const bool survival = g_eGameMode == eGameModeSurvival;
  // Survival is tested first, so its background is used whatever health is left.
  const char* background = survival          ? "ui_survival_complete_background.png"
                           : hasHealthLeft() ? "ui_level_complete_background.png"
                                             : "ui_level_failed_background.png";
  if (!OpenRoot(background)) return false;

  // All splats are stacked on the same spot and hidden; StepSplats shows one at a time. File
  // numbers start at 1, so index 0 loads splat_1.
  for (int i = 0; i < m_bonus.nSplats; ++i) {
    char file[48];
    std::snprintf(file, sizeof file, "ui_level_complete_splat_%d.png", i + 1);
    m_pSplatSprites[i] = AddPopupImage(m_pRoot, file, kSplatX, kSplatY, kLabelZ);
    if (!m_pSplatSprites[i]) return false;
    m_pSplatSprites[i]->setVisible(false);
  }
  if (!survival) {
    char level[16];
    // The stored level counts from 0, so index 4 is shown as 5.
    std::snprintf(level, sizeof level, "%d", g_nGameLevel[g_eGameMode] + 1);
    if (!AddPopupLabel(m_pRoot, level, kFont60, 517, 375, kLabelZ, kYellow, g_fCommonScaleX, g_fCommonScaleY))
      return false;
  }
  // Kept in a member because StepFlight needs the same row as its starting height.
  m_nTotalY = hasHealthLeft() ? kTotalY : kTotalFailedY;
  if (!AddLabels(survival ? kSurvivalShift : 0, m_nTotalY) || !AddButtons(false)) return false;
  m_pPopupMenu->setEnabled(false);
  m_host.DropPopupRoot(m_pRoot);
  return true;
}

// Parameter a shifts the two bonus rows only; the total row comes in through totalY. Each label is
// created with its final place and then hidden, leaving the steps to decide when it appears.
bool CSummaryPopup::AddLabels(int a, int totalY) {
  const float caption = 0.9f * g_fContentScaleX;
  const float total = 1.2f * g_fContentScaleX;
  const float sx = g_fCommonScaleX, sy = g_fCommonScaleY;
  const char* second = g_eGameMode == eGameModeSurvival ? "TIME BONUS:" : "HEALTH BONUS:";
  if (!AddPopupLabel(m_pRoot, "CRUSH BONUS:", kFont30, kCaptionX, kCrushY + a, kLabelZ, kBlack, caption, caption))
    return false;
  m_pCrushBonusLabel = AddPopupLabel(m_pRoot, "0", kFont36, kValueX, kCrushY + a, kLabelZ, kGold, sx, sy);
  if (!m_pCrushBonusLabel) return false;
  if (!AddPopupLabel(m_pRoot, second, kFont30, kCaptionX, kHealthY + a, kLabelZ, kBlack, caption, caption))
    return false;
  m_pHealthBonusLabel = AddPopupLabel(m_pRoot, "", kFont36, kValueX, kHealthY + a, kLabelZ, kGold, sx, sy);
  if (!m_pHealthBonusLabel) return false;
  if (!AddPopupLabel(m_pRoot, "TOTAL:", kFont30, kTotalCaptionX, totalY, kLabelZ, kBlack, total, total))
    return false;
  m_pTotalLabel = AddPopupLabel(m_pRoot, "0", kFont60, kValueX, totalY, kLabelZ, kGold, sx, sy);
  // The flying labels are copies lying exactly on the fixed ones, so the fixed numbers stay in
  // place while the copies move away.
  m_pTotalFlyLabel = AddPopupLabel(m_pRoot, "0", kFont60, kValueX, totalY, kLabelZ, kGold, sx, sy);
  m_pAwardLabel = AddPopupLabel(m_pRoot, "", kFont60, kAwardX, kAwardY, kLabelZ, kPurple, sx, sy);
  m_pAwardFlyLabel = AddPopupLabel(m_pRoot, "", kFont60, kAwardX, kAwardY, kLabelZ, kPurple, sx, sy);
  if (!m_pTotalLabel || !m_pTotalFlyLabel || !m_pAwardLabel || !m_pAwardFlyLabel) return false;
  for (engine::LabelBMFont* label : {m_pCrushBonusLabel, m_pHealthBonusLabel, m_pTotalLabel, m_pTotalFlyLabel,
                                     m_pAwardLabel, m_pAwardFlyLabel})
    show(label, false);
  return true;
}

bool CSummaryPopup::AddButtons(bool bEnabled) {
  for (int tag = 0; tag < kButtons; ++tag) {
    CMobButton* button =
        MakePopupButton(kButtonSpecs[tag].name, true, kButtonSpecs[tag].x, kButtonY, tag, m_onButton);
    if (!button) return false;
    m_pButtons[tag] = button;
  }
  m_pPopupMenu = AddPopupMenu(m_pRoot, {m_pButtons[0], m_pButtons[1], m_pButtons[2], m_pButtons[3]});
  if (!m_pPopupMenu) return false;
  // With bEnabled false all flags are false, so the call below disables every button one by one
  // before the menu itself goes off. EnableButtons later refills the flags.
  for (int tag = 0; tag < kButtons; ++tag) m_bButtonEnabled[tag] = bEnabled && (tag != kNextTag || hasHealthLeft());
  SetButtonsEnabled(true);
  if (!bEnabled) m_pPopupMenu->setEnabled(false);
  return true;
}

bool CSummaryPopup::CreateShort() {
  m_bShort = true;
  if (!OpenRoot("ui_level_complete_background.png") || !AddButtons(true)) return false;
  m_host.DropPopupRoot(m_pRoot);
  return true;
}

// Harmless without an open popup. The child pointers are cleared with the root because show,
// setNumber and PlaceFlying skip null but would follow a stale pointer.
void CSummaryPopup::Destroy() {
  StopCounterSound();
  if (m_pRoot) m_host.ClosePopupRoot(m_pRoot);
  m_pRoot = nullptr;
  m_pPopupMenu = nullptr;
  std::fill(std::begin(m_pButtons), std::end(m_pButtons), nullptr);
  std::fill(std::begin(m_pSplatSprites), std::end(m_pSplatSprites), nullptr);
  m_pCrushBonusLabel = m_pHealthBonusLabel = m_pTotalLabel = nullptr;
  m_pAwardLabel = m_pTotalFlyLabel = m_pAwardFlyLabel = nullptr;
}

engine::MenuItem* CSummaryPopup::GetButton(int tag) const {
  return tag >= 0 && tag < kButtons ? m_pButtons[tag] : nullptr;
}

void CSummaryPopup::SetButtonsEnabled(bool bEnabled) {
  if (!m_pPopupMenu) return;
  for (int tag = 0; tag < kButtons; ++tag) {
    if (!m_pButtons[tag]) continue;
    // States are saved only on the change from on to off. A second call with false would otherwise
    // save four disabled buttons, and switching on again would revive none. The menu's own flag
    // changes after the loop, so all four buttons see the same answer here.
    if (!bEnabled && m_pPopupMenu->isEnabled()) m_bButtonEnabled[tag] = m_pButtons[tag]->isEnabled();
    m_pButtons[tag]->setEnabled(bEnabled && m_bButtonEnabled[tag]);
  }
  m_pPopupMenu->setEnabled(bEnabled);
}

void CSummaryPopup::EnableButtons() {
  for (int tag = 0; tag < kButtons; ++tag) m_bButtonEnabled[tag] = tag != kNextTag || hasHealthLeft();
  SetButtonsEnabled(true);
}

// An id of 0 means no sound is running, which makes repeated calls harmless.
void CSummaryPopup::StopCounterSound() {
  if (m_nCounterEffectId) MobSoundStopEffect(m_nCounterEffectId);
  m_nCounterEffectId = 0;
}

// The clock must pass the interval, not just reach it, and the surplus is dropped. With an
// interval of 0.1 and frames of 0.04 the third frame fires at 0.12 and the next count starts from
// 0, so one frame never counts twice.
bool CSummaryPopup::Tick(float interval) {
  if (m_fStateTime <= interval) return false;
  m_fStateTime = 0;
  return true;
}

void CSummaryPopup::Update(float dt) {
  if (!m_pRoot || m_bShort) return;
  m_fStateTime += dt;
  s_Steps.Run(*this, m_nSummaryStep);
}

const StateTable<CSummaryPopup, void (CSummaryPopup::*)()> CSummaryPopup::s_Steps(
    "CSummaryPopup", {0, kStepDone},
    {
        {0, &CSummaryPopup::StepWaitForDrop},
        {1, &CSummaryPopup::StepCrush},
        {2, &CSummaryPopup::StepHealth},
        {3, &CSummaryPopup::StepSplats},
        {4, &CSummaryPopup::StepCrystals},
        {5, &CSummaryPopup::StepFlight},
        {6, &CSummaryPopup::StepRating},
        {kStepDone, nullptr},
    });

void CSummaryPopup::StepWaitForDrop() {
  if (m_host.IsPopupRootDropping()) return;
  m_host.ReleasePopupDropWhenDone();
  // The time spent dropping has piled up in the clock; without this reset the first crush count
  // could come at once.
  m_fStateTime = 0;
  show(m_pCrushBonusLabel);
  show(m_pTotalLabel);
  StopCounterSound();
  m_nCounterEffectId = PlaySoundEffect(kSoundZibbleCounter, true);
  m_nSummaryStep = 1;
}

void CSummaryPopup::ShowTotal(int value) {
  setNumber(m_pTotalLabel, "%d", value);
  setNumber(m_pTotalFlyLabel, "%d", value);
}

void CSummaryPopup::StepCrush() {
  if (!Tick(kCrushInterval)) return;
  // The minimum keeps the last count exact: a bonus of 50 with step 20 shows 20, 40, 50. A bonus
  // of 0 passes after one tick.
  m_nCrushShown = std::min(m_nCrushShown + m_bonus.nCrushStep, m_bonus.nCrushBonus);
  setNumber(m_pCrushBonusLabel, "%d", m_nCrushShown);
  ShowTotal(m_nCrushShown);
  if (m_nCrushShown < m_bonus.nCrushBonus) return;
  if (m_bonus.nHealthBonus != 0) {
    show(m_pHealthBonusLabel);
    m_nSummaryStep = 2;
    return;
  }
  // Nothing to add (a lost level): the crush bonus stays on show, nothing is paid.
  StopCounterSound();
  setNumber(m_pHealthBonusLabel, "%d", 0);
  show(m_pHealthBonusLabel);
  m_nSummaryStep = 6;
}

void CSummaryPopup::StepHealth() {
  if (!Tick(kHealthInterval)) return;
  m_nHealthShown = std::min(m_nHealthShown + m_bonus.nHealthStep, m_bonus.nHealthBonus);
  setNumber(m_pHealthBonusLabel, "%d", m_nHealthShown);
  // The crush bonus is complete by now, so the total continues from it.
  ShowTotal(m_bonus.nCrushBonus + m_nHealthShown);
  if (m_nHealthShown < m_bonus.nHealthBonus) return;
  StopCounterSound();
  m_nSummaryStep = 3;
}

void CSummaryPopup::StepSplats() {
  if (!Tick(kSplatInterval)) return;
  // No rating (Survival, or no health left): nothing to show and no splat sound.
  if (m_nSplatsShown < m_bonus.nSplats) {
    // Shows the current splat and hides the others. With a rating of 2, the first tick shows
    // sprite 0, the second shows sprite 1 and moves on, and sprite 1 remains visible.
    for (int i = 0; i < m_bonus.nSplats; ++i) show(m_pSplatSprites[i], i == m_nSplatsShown);
    ++m_nSplatsShown;
    PlaySoundEffect(kSoundSplatSmall1);
  }
  if (m_nSplatsShown < m_bonus.nSplats) return;
  if (m_bonus.nCrystalsAwarded > 0) {
    show(m_pAwardLabel);
    m_nSummaryStep = 4;
  } else {
    show(m_pTotalFlyLabel);
    m_nSummaryStep = 5;
  }
}

void CSummaryPopup::ShowAward(int value) {
  setNumber(m_pAwardLabel, "+%d", value);
  setNumber(m_pAwardFlyLabel, "+%d", value);
}

void CSummaryPopup::StepCrystals() {
  if (!Tick(kCrystalInterval)) return;
  ++m_nCrystalsShown;
  // One tick more than there are crystals: for 2 awarded the ticks give +1, +2 and then the
  // flight, so the final number stays readable for one interval.
  if (m_nCrystalsShown <= m_bonus.nCrystalsAwarded) {
    ShowAward(m_nCrystalsShown);
    return;
  }
  show(m_pTotalFlyLabel);
  show(m_pAwardFlyLabel);
  m_nSummaryStep = 5;
}

// Takes layout coordinates with y counted from the top and flips them for the node. With a
// position scale of 1 and g_nHeight 1024, y 80 becomes 944.
void CSummaryPopup::PlaceFlying(engine::Node* label, float x, float y, float scale) {
  if (!label) return;
  label->setPosition(x * g_fPosScaleX, static_cast<float>(g_nHeight) - y * g_fPosScaleY);
  label->setScaleX(scale * g_fCommonScaleX);
  label->setScaleY(scale * g_fCommonScaleY);
}

void CSummaryPopup::StepFlight() {
  const float t = m_fStateTime;
  if (t < kFlightSeconds) {
    // b runs from 0 to 1 while the scale shrinks from 1 to 0.8. At t 0.6 with m_nTotalY 612, the
    // total is at x 331, y 346 and scale 0.9.
    const float b = t / kFlightSeconds;
    const float y0 = static_cast<float>(m_nTotalY);
    const float scale = 0.8f + 0.2f * (kFlightSeconds - t) / kFlightSeconds;
    PlaceFlying(m_pTotalFlyLabel, kValueX - (kValueX - kTotalFlyToX) * b, y0 - (y0 - kFlyToY) * b, scale);
    PlaceFlying(m_pAwardFlyLabel, kAwardX - (kAwardX - kAwardFlyToX) * b, kAwardY - (kAwardY - kFlyToY) * b, scale);
    return;
  }
  // Runs once, since the step changes below. The globals are raised before the host is told to
  // update its displays.
  g_nCoins += m_bonus.nCrushBonus + m_nHealthShown;
  g_nCrystals += m_bonus.nCrystalsAwarded;
  show(m_pTotalFlyLabel, false);
  show(m_pAwardFlyLabel, false);
  m_host.UpdateCoins();
  m_host.UpdateCrystals();
  m_nSummaryStep = 6;
}

void CSummaryPopup::StepRating() {
  const int level = g_nGameLevel[g_eGameMode];
  // The rating is written before the buttons are enabled, so a press cannot come ahead of it. A
  // lower or equal rating leaves the stored one alone.
  if (isStory() && level >= 0 && level < kNumStoryLevels && g_nLevelSplats[level] < m_bonus.nSplats)
    g_nLevelSplats[level] = m_bonus.nSplats;
  EnableButtons();
  m_nSummaryStep = kStepDone;
}
