/*
 * Runs one dropped item through intro, active phase and outro, then returns it to the pool for
 * reuse. Start arms it, update runs the handler of the current state, and the handlers pass the
 * state on. The active phase ends by seconds, by counted uses or by the end of its animation,
 * depending on the item's table entry. Pause and Resume set a held flag that stops the countdown
 * while update may go on being called. The manager learns of each piece in the constructor and is
 * told when it ends, so it can free the group and lay out the hand-held items again.
 */
#include "items/CPowerUp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "items/CPowerUpManager.h"
#include "globals/Globals.h"
#include "items/PowerUpTable.h"
#include "sound/SoundTable.h"
#include "engine/LabelBMFont.h"
#include "zidoda/CMobSpriteSheet.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobDesignPoint.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobSound.h"

using namespace ZidOda;

namespace {

constexpr float kMaxDt = 0.0333333f;
constexpr int kCountLabelZ = 10;
constexpr float kCountLabelOffset = 40.0f;  // design units below the icon
constexpr int kFullHealth = 100;
constexpr int kPathSize = kMobAssetDirSize + 32;

float CountLabelOffset() { return static_cast<float>(std::lround(kCountLabelOffset * g_fPosScaleY)); }

// A one-shot animation has shown its last frame (forward) or its first (backward).
bool ReachedEnd(const CMobSpriteSheet* anim, eMobSpriteAnimPlay mode) {
  // Frames are numbered from 1: a 12-frame animation is finished at frame 12 forwards and at frame
  // 1 backwards. Looping modes report false and have to be ended by time or by uses.
  if (mode == eAnimPlayOnce) return anim->getCurFrame() >= anim->getFrameCount();
  if (mode == eAnimPlayReverseOnce) return anim->getCurFrame() <= 1;
  return false;
}

bool IsReverse(eMobSpriteAnimPlay mode) { return mode == eAnimPlayReverseOnce || mode == eAnimPlayReverseLoop; }

// The "continue" variant of a play mode, or 0 for modes that are not restarted.
int ContinueMode(eMobSpriteAnimPlay mode) {
  switch (mode) {
    case eAnimPlayOnce:
      return eAnimContinueOnce;
    case eAnimPlayLoop:
      return eAnimContinueLoop;
    case eAnimPlayReverseOnce:
      return eAnimContinueReverseOnce;
    default:
      return 0;
  }
}

}  // namespace

// Each Enter state sets its phase up once and hands over to its partner, which waits for the phase
// to end.
const StateTable<CPowerUp> CPowerUp::s_States(
    "CPowerUp", {kStateInPool, kStateOutro},
    {
        {kStateInPool, nullptr},  // waits in the pool until dropped
        {kStateIntroEnter, &CPowerUp::OnStateIntroEnter},
        {kStateIntro, &CPowerUp::OnStateIntro},
        {kStateIdleEnter, &CPowerUp::OnStateIdleEnter},
        {kStateIdle, &CPowerUp::OnStateIdle},
        {kStateOutroEnter, &CPowerUp::OnStateOutroEnter},
        {kStateOutro, &CPowerUp::OnStateOutro},
    });

// The result is autoreleased, so the caller must retain it or add it to a parent to keep it. A
// piece that fails to initialise is deleted directly, and its destructor takes it off the
// manager's list again.
CPowerUp* CPowerUp::create(ePowerUpType type) {
  auto* item = new CPowerUp();
  if (!item->initWithType(type)) {
    delete item;
    return nullptr;
  }
  item->autorelease();
  return item;
}

// The manager receives the pointer before initWithType has run, so the type is not set at that
// moment.
CPowerUp::CPowerUp() { CPowerUpManager::GetManager()->AddPowerUp(this); }

CPowerUp::~CPowerUp() { CPowerUpManager::GetManager()->Forget(this); }

bool CPowerUp::initWithType(ePowerUpType type) {
  if (!IsValidPowerUpType(type) || !init()) return false;
  const SPowerUpInfo& info = GetPowerUpInfo(type);
  m_eType = type;
  m_nAmount = info.m_nAmount;
  m_bHandHeld = info.m_bHandHeld;
  m_bCountsUses = info.m_bCountsUses;
  m_bDelayedStart = info.m_bDelayedStart;
  m_fFadeTime = info.m_fFadeTime;
  for (int phase = 0; phase < kNumPowerUpPhases; ++phase) {
    const SPowerUpAnimInfo& anim = info.m_Anim[phase];
    if (!anim.m_szName) continue;
    CMobSpriteSheet* sheet = CreateAnimation(anim.m_szName, true);
    // A phase without a name or a loadable sheet stays null and does not fail the item; this is
    // why the code below tests the sheets before using them.
    if (!sheet) continue;
    sheet->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    sheet->setScaleX(anim.m_fScale * g_fContentScaleX);
    sheet->setScaleY(anim.m_fScale * g_fContentScaleY);
    sheet->setVisible(false);
    addChild(sheet, 0);
    m_pAnim[phase] = sheet;
    m_eAnimMode[phase] = static_cast<eMobSpriteAnimPlay>(anim.m_nMode);
  }
  return true;
}

CMobSpriteSheet* CPowerUp::GetAnimation(int phase) const {
  return phase >= 0 && phase < kNumPowerUpPhases ? m_pAnim[phase] : nullptr;
}

// --- dropping, stopping, pausing ----------------------------------------------------

void CPowerUp::Start(const engine::Vec2& p) {
  // Resets what the last use of a pooled piece left behind. The piece starts held, so its intro
  // stands on its first frame until Resume.
  const SPowerUpInfo& info = GetPowerUpInfo(m_eType);
  m_bActive = true;
  m_bHeld = true;
  m_nUses = 0;
  m_fElapsed = 0;
  // Every drop waits for its event again, also a piece reused from the pool.
  m_bDelayedStart = info.m_bDelayedStart;
  // Items with a fixed place ignore the point where they were dropped.
  const engine::Vec2 at = info.m_bFixedPlace ? MobDesignPoint(kPowerUpFixedX, info.m_nFixedY) : p;
  if (m_eType == ePowerUpGum) {
    // Converts the engine y to a distance from the top: at scale 1, y 300 gives 724. The gum is
    // sized by that depth, replacing the scale from initWithType, and is sized afresh at every
    // drop.
    const int top = static_cast<int>(std::lround(1024.0f * g_fPosScaleY) - at.y);
    const float scale = CalcScaleBasedOnScaledY(top) * g_fContentScaleY;
    for (CMobSpriteSheet* anim : m_pAnim)
      if (anim) anim->setScale(scale);
  }
  if (m_bHandHeld) {
    const int left = m_nAmount - m_nUses;
    // The label is made on the first drop that needs it and kept for later ones. Without a label
    // the item still works, only without its number.
    if (left > 0 && (m_pCountLabel || CreateCountLabel())) {
      ShowCount(left);
      m_pCountLabel->setVisible(true);
    }
    CPowerUpManager::GetManager()->ManageUIPowerUps();
  } else {
    setPosition(at);
  }
  m_nState = kStateIntroEnter;
}

bool CPowerUp::CreateCountLabel() {
  char path[kPathSize];
  const int n = std::snprintf(path, sizeof path, "%s/impact_21.fnt", g_szAppFontDir);
  // snprintf returns the length it needed, so a value of kPathSize or more means the path was cut
  // and must not be used.
  if (n < 0 || n >= kPathSize) return false;
  m_pCountLabel = engine::LabelBMFont::create("", path);
  if (!m_pCountLabel) return false;
  m_pCountLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  m_pCountLabel->setScaleX(g_fCommonScaleX);
  m_pCountLabel->setScaleY(g_fCommonScaleY);
  addChild(m_pCountLabel, kCountLabelZ);
  const CMobSpriteSheet* active = m_pAnim[ePowerUpPhaseActive];
  // The sheets may have been positioned before the label existed, so it catches up with the active
  // one here.
  if (active) m_pCountLabel->setPosition(active->getPositionX(), active->getPositionY() - CountLabelOffset());
  // No count has been written to the empty label yet; -1 makes the next ShowCount set the text.
  m_nShownCount = -1;
  return true;
}

void CPowerUp::ShowCount(int count) {
  // OnStateIdle calls this on each counting frame, while the number changes once a second, so an
  // unchanged count leaves the label alone.
  if (!m_pCountLabel || count == m_nShownCount) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", count);
  m_pCountLabel->setString(text);
  m_nShownCount = count;
}

// Ends the item at once from whatever state it is in, without outro, end sound or health gain,
// unlike the normal way through OnStateOutro.
void CPowerUp::Stop() {
  StopLoopSounds();
  StopAnimations();
  if (m_pCountLabel) m_pCountLabel->setVisible(false);
  m_nState = kStateInPool;
  // An item already back in the pool must not end the one its group has active.
  if (!m_bActive) return;
  m_bActive = false;
  CPowerUpManager::GetManager()->DeactivatePowerUp(this);
}

void CPowerUp::Pause() {
  m_bHeld = true;
  const int phase = CurrentPhase();
  if (phase >= 0 && m_pAnim[phase]) m_pAnim[phase]->stop();
}

void CPowerUp::Resume() {
  m_bHeld = false;
  const int phase = CurrentPhase();
  if (phase < 0) return;
  CMobSpriteSheet* anim = m_pAnim[phase];
  const int mode = ContinueMode(m_eAnimMode[phase]);
  // The continue mode carries on from the frame where Pause stopped. A sheet that is still hidden
  // is left alone: its Enter state has yet to run, and PlayPhase will start it now that the held
  // flag is down.
  if (anim && anim->isVisible() && mode != 0) anim->play(static_cast<eMobSpriteAnimPlay>(mode), kAnimFps, -1);
}

// With an amount of 3, the first two uses show 2 and 1, and the third shows 0 and starts the
// outro. Uses do not count while the item is held or still waiting for its delayed start.
void CPowerUp::updateCount() {
  if (!m_bCountsUses || !m_bActive || m_bHeld || m_bDelayedStart) return;
  ++m_nUses;
  ShowCount(m_nAmount - m_nUses);
  if (m_nUses >= m_nAmount) m_nState = kStateOutroEnter;
}

// --- placement ---------------------------------------------------------------------

void CPowerUp::setPosition(const engine::Vec2& p) {
  // The sheets of all phases move together so that the next phase appears where the last one
  // stood. The item node itself stays put, which is why getPosition reads the active sheet.
  for (CMobSpriteSheet* anim : m_pAnim)
    if (anim) anim->setPosition(p);
  if (m_pCountLabel) m_pCountLabel->setPosition(p.x, p.y - CountLabelOffset());
}

void CPowerUp::setPositionX(float x) {
  for (CMobSpriteSheet* anim : m_pAnim)
    if (anim) anim->setPositionX(x);
  if (m_pCountLabel) m_pCountLabel->setPositionX(x);
}

void CPowerUp::setPositionY(float y) {
  for (CMobSpriteSheet* anim : m_pAnim)
    if (anim) anim->setPositionY(y);
  if (m_pCountLabel) m_pCountLabel->setPositionY(y - CountLabelOffset());
}

engine::Vec2 CPowerUp::getPosition() const {
  const CMobSpriteSheet* active = m_pAnim[ePowerUpPhaseActive];
  return active ? active->getPosition() : engine::Node::getPosition();
}

// --- phases ------------------------------------------------------------------------

void CPowerUp::update(float dt) {
  // A long frame counts as a thirtieth of a second at most, so a half-second stall does not take
  // half a second off a timed item.
  if (dt > kMaxDt) dt = kMaxDt;
  s_States.Run(*this, m_nState, dt);
}

int CPowerUp::CurrentPhase() const {
  switch (m_nState) {
    case kStateIntroEnter:
    case kStateIntro:
      return ePowerUpPhaseIntro;
    case kStateIdleEnter:
    case kStateIdle:
      return ePowerUpPhaseActive;
    case kStateOutroEnter:
    case kStateOutro:
      return ePowerUpPhaseOutro;
    default:
      // Pooled pieces have no phase; callers must test for the negative value before using it as
      // an index.
      return -1;
  }
}

void CPowerUp::PlayPhase(int phase) {
  CMobSpriteSheet* anim = m_pAnim[phase];
  if (!anim) return;
  // A piece from the pool may still carry the low opacity that its last fade-out ended with.
  anim->setOpacity(255);
  anim->setVisible(true);
  const eMobSpriteAnimPlay mode = m_eAnimMode[phase];
  if (!m_bHeld) {
    anim->play(mode, kAnimFps, -1);
    return;
  }
  // Held (paused right as the phase began): stand at the first frame of the mode;
  // Resume continues from there.
  anim->stop();
  anim->setFrame(IsReverse(mode) ? anim->getFrameCount() : 1);
}

void CPowerUp::HidePhase(int phase) {
  CMobSpriteSheet* anim = m_pAnim[phase];
  if (!anim) return;
  anim->stop();
  anim->setVisible(false);
}

void CPowerUp::StopAnimations() {
  for (int phase = 0; phase < kNumPowerUpPhases; ++phase) HidePhase(phase);
}

void CPowerUp::OnStateIntroEnter(float /*dt*/) {
  m_fElapsed = 0;
  PlayPhase(ePowerUpPhaseIntro);
  m_nState = kStateIntro;
}

void CPowerUp::OnStateIntro(float /*dt*/) {
  // With no intro sheet, done stays true and the item goes on to its active phase straight away.
  const CMobSpriteSheet* intro = m_pAnim[ePowerUpPhaseIntro];
  bool done = true;
  if (intro) {
    // A still intro (the firecracker lying there) waits for the game to resume.
    done = intro->getFrameCount() <= 1 ? !m_bHeld : ReachedEnd(intro, m_eAnimMode[ePowerUpPhaseIntro]);
  }
  if (done) m_nState = kStateIdleEnter;
}

void CPowerUp::OnStateIdleEnter(float /*dt*/) {
  const SPowerUpInfo& info = GetPowerUpInfo(m_eType);
  HidePhase(ePowerUpPhaseIntro);
  // A negative number in the table means no sound, since 0 is accepted as a sound. The loop's id
  // is stored so that the outro or Stop can end it.
  if (info.m_nLoopSound >= 0) PlayLoopSound(info.m_nLoopSound);
  if (info.m_nActiveSound >= 0) PlaySoundEffect(info.m_nActiveSound);
  // Sets the shake time outright, where the mallet and shoe blows add to it.
  if (info.m_fShakeTime > 0) g_fScreenShakeTime = info.m_fShakeTime;
  PlayPhase(ePowerUpPhaseActive);
  m_nState = kStateIdle;
}

void CPowerUp::OnStateIdle(float dt) {
  // Items that count uses are ended by updateCount instead, and a delayed item uses up no time
  // until its flag is cleared.
  if (!m_bActive || m_bHeld || m_bCountsUses || m_bDelayedStart) return;
  const CMobSpriteSheet* active = m_pAnim[ePowerUpPhaseActive];
  const eMobSpriteAnimPlay mode = m_eAnimMode[ePowerUpPhaseActive];
  // For still and looping pictures the amount is in seconds: with 10, the label reads 7 after 3.4
  // seconds, and the outro starts once 10 have passed.
  if (mode == kPowerUpStill || mode == eAnimPlayLoop) {
    m_fElapsed += dt;
    if (m_fElapsed >= static_cast<float>(m_nAmount))
      m_nState = kStateOutroEnter;
    else
      ShowCount(m_nAmount - static_cast<int>(m_fElapsed));
  } else if (!active || ReachedEnd(active, mode)) {
    // One-shot animations set their own length, so the amount plays no part here.
    m_nState = kStateOutroEnter;
  }
}

void CPowerUp::OnStateOutroEnter(float /*dt*/) {
  const SPowerUpInfo& info = GetPowerUpInfo(m_eType);
  StopLoopSounds();
  m_fFadeLeft = m_fFadeTime;
  // Hiding also stops the animation, so an active sheet shown again below fades as a still
  // picture. With neither an outro sheet nor a fade time it simply stays hidden.
  HidePhase(ePowerUpPhaseActive);
  if (m_pAnim[ePowerUpPhaseOutro])
    PlayPhase(ePowerUpPhaseOutro);
  else if (m_fFadeTime != 0 && m_pAnim[ePowerUpPhaseActive])
    m_pAnim[ePowerUpPhaseActive]->setVisible(true);  // fades out as the outro
  if (info.m_nEndSound >= 0) PlaySoundEffect(info.m_nEndSound);
  m_nState = kStateOutro;
}

void CPowerUp::OnStateOutro(float dt) {
  // Hand-held items end on their first outro frame without waiting for a fade or an animation. The
  // health gain is granted here and capped: 85 plus 30 gives 100.
  if (m_bHandHeld) {
    if (m_pCountLabel) m_pCountLabel->setVisible(false);
    const int gain = GetPowerUpInfo(m_eType).m_nHealthGain;
    if (gain > 0) g_nHealthLeft = std::min(kFullHealth, g_nHealthLeft + gain);
    End();
    return;
  }
  CMobSpriteSheet* outro = m_pAnim[ePowerUpPhaseOutro];
  if (!outro) {
    // Without an outro sheet the active picture is faded in its place.
    if (FadeOut(m_pAnim[ePowerUpPhaseActive], dt)) End();
    return;
  }
  // A single frame gives no animation to wait for, so its length comes from the fade time.
  if (outro->getFrameCount() <= 1) {
    if (FadeOut(outro, dt)) End();
  } else if (ReachedEnd(outro, m_eAnimMode[ePowerUpPhaseOutro])) {
    HidePhase(ePowerUpPhaseOutro);
    End();
  }
}

// Returns true once the picture is gone, or when there is none, so the caller can end the item.
bool CPowerUp::FadeOut(CMobSpriteSheet* image, float dt) {
  if (!image) return true;
  m_fFadeLeft -= dt;
  if (m_fFadeTime <= 0 || m_fFadeLeft <= 0) {
    image->setVisible(false);
    return true;
  }
  // The checks above leave a positive remainder and a positive fade time, so the division is
  // sound: 0.5 of 2 seconds left gives an opacity of 63.
  image->setOpacity(static_cast<uint8_t>(static_cast<int>(m_fFadeLeft / m_fFadeTime * 255.0f)));
  return false;
}

// The piece is marked as pooled and inactive before the manager is told, and the hand-held layout
// is redone after that, when this piece no longer belongs in it.
void CPowerUp::End() {
  m_bActive = false;
  m_nState = kStateInPool;
  CPowerUpManager* manager = CPowerUpManager::GetManager();
  manager->DeactivatePowerUp(this);
  // The hand-held items still running close the gap this one leaves.
  if (m_bHandHeld) manager->ManageUIPowerUps();
}

// --- sounds ------------------------------------------------------------------------

void CPowerUp::PlayLoopSound(int sound) {
  // Takes the first free slot. When all are in use the sound is not started, because there would
  // be no place to keep the id needed to stop it.
  for (unsigned int& id : m_nLoopSoundIds) {
    if (id != 0) continue;
    id = PlaySoundEffect(sound, true);
    return;
  }
}

void CPowerUp::StopLoopSounds() {
  for (unsigned int& id : m_nLoopSoundIds) {
    MobSoundStopEffect(id);  // 0 does nothing
    id = 0;
  }
}
