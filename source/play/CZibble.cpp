/*
 * Runs one enemy of the playfield as a table-driven state machine, from its delayed entry through
 * walking, attacking and being hit to its death and removal. update() hands a capped tick to the
 * handler of m_nState; handlers, touches and items act mostly by assigning the next state.
 * Positions live in a 768 by 1024 design space with y down and are converted to screen pixels for
 * drawing, decals and touch tests. create() lists a zibble with the manager, then Start() sends it
 * through its delay or Launch() puts it straight on the field. OnStateDie() settles a death:
 * counters, coins and young.
 */
#include "play/CZibble.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "play/CDecalManager.h"
#include "play/CZibbleManager.h"
#include "globals/Globals.h"
#include "play/RewardInfo.h"
#include "sound/SoundTable.h"
#include "play/ZibbleDirection.h"
#include "play/ZibbleItems.h"
#include "zidoda/CAnimationManager.h"
#include "zidoda/CMobSpriteSheet.h"
#include "zidoda/MobDebugLog.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobRandom.h"
#include "zidoda/MobTime.h"

using namespace ZidOda;

namespace {

// Longest step update() passes on, about 1/30 s. After a long frame a zibble loses time instead of
// leaping: a 0.2 s hitch still moves it by one 1/30 s step.
constexpr float kMaxTick = 0.0333333f;
constexpr int kAnimFps = 15;
constexpr float kFieldWidth = 768.0f;
constexpr float kFieldHeight = 1024.0f;
constexpr float kBottomLine = 960.0f;
constexpr float kSideLeft = 128.0f;    // walkers turn back inside these lines
constexpr float kSideRight = 640.0f;
constexpr float kPencilLine = 924.0f;
constexpr float kFanLine = 824.0f;
constexpr unsigned kNoiseGapSeconds = 10;

// Sounds of the table.

bool IsLittleOnes() { return g_eGameMode == eGameModeLittleOnes; }

// Health stops at 0 and the game-over flag goes up with it. A damage of 0 leaves the health as it
// is.
void TakeHealth(int damage) {
  g_nHealthLeft -= damage;
  if (g_nHealthLeft <= 0) {
    g_nHealthLeft = 0;
    g_bGameOver = true;
  }
}

bool IsOneOf(eZibbleType type, std::initializer_list<eZibbleType> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// Shooters stay where they stand and repeat their attack, so stunning and hit tests treat their
// attack states differently from those of other types.
bool IsShooter(eZibbleType type) { return type == eZibbleGunner || type == eZibbleBigGunner; }

// Saucers and flyers hover: gum, spray and the side lines do not touch them.
bool IsAirborne(eZibbleType type) {
  // The laser shot is not in this list, so code that must spare it as well tests for it
  // separately.
  return IsOneOf(type, {eZibbleSaucer, eZibbleSpiked, eZibbleJumpSaucer});
}

int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }

// Top of the design space in screen pixels, y measured down.
int ScreenTop() { return MobScaleCoord(kFieldHeight, g_fPosScaleY); }

}  // namespace

const StateTable<CZibble> CZibble::s_States(
    "CZibble", {kStateStartEnter, kStateRemove},
    {
        {kStateStartEnter, &CZibble::OnStateStartEnter},
        {kStateStart, &CZibble::OnStateStart},
        {kStateIdleEnter, &CZibble::OnStateIdleEnter},
        {kStateIdle, &CZibble::OnStateIdle},
        {kStateTransportOutEnter, &CZibble::OnStateTransportOutEnter},
        {kStateTransportOut, &CZibble::OnStateTransportOut},
        {kStateTransportInEnter, &CZibble::OnStateTransportInEnter},
        {kStateTransportIn, &CZibble::OnStateTransportIn},
        {kStateStunnedEnter, &CZibble::OnStateStunnedEnter},
        {kStateStunned, &CZibble::OnStateStunned},
        {kStateMoveEnter, &CZibble::OnStateMoveEnter},
        {kStateMove, &CZibble::OnStateMove},
        {kStateAttackEnter, &CZibble::OnStateAttackEnter},
        {kStateAttack, &CZibble::OnStateAttack},
        {kStateAttackDelay, &CZibble::OnStateAttackDelay},
        {kStateStuckEnter, &CZibble::OnStateStuckEnter},
        {kStateStuck, &CZibble::OnStateStuck},
        {kStateCrushEnter, &CZibble::OnStateCrushEnter},
        {kStateCrush, &CZibble::OnStateCrush},
        {kStateDieEnter, &CZibble::OnStateDieEnter},
        {kStateDie, &CZibble::OnStateDie},
        {kStateRemoveEnter, &CZibble::OnStateRemoveEnter},
        {kStateRemove, &CZibble::OnStateRemove},
    });

// --- creation -------------------------------------------------------------------

CZibble* CZibble::create(eZibbleType type, float startDelay) {
  CZibbleManager* manager = CZibbleManager::GetManager();
  // A zibble the manager does not list would never be updated nor die, and the
  // level waiting for it would never end.
  if (manager->GetZibbleCount() >= CZibbleManager::kMaxZibbles) return nullptr;
  // A zibble prepared earlier is used up before a new one is built.
  CZibble* zibble = manager->TakePrepared(type);
  if (!zibble) zibble = createUnlisted(type);
  if (!zibble) return nullptr;
  // createUnlisted() builds with a delay of 0, so the real delay has to be set here, before
  // Start() can copy it into the timer.
  zibble->m_fStartDelay = startDelay;
  manager->Add(zibble);
  return zibble;
}

// The result is autoreleased, hidden and unknown to the manager: a caller that wants to keep it
// has to retain it or give it a parent. Before the autorelease a failed init is cleaned up with a
// plain delete.
CZibble* CZibble::createUnlisted(eZibbleType type) {
  auto* zibble = new CZibble();
  if (!zibble->initWithType(type, 0)) {
    delete zibble;
    return nullptr;
  }
  zibble->autorelease();
  zibble->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  zibble->setVisible(false);
  return zibble;
}

void CZibble::cacheAnimations(eZibbleType type) {
  if (!IsValidZibbleType(type)) return;
  for (int slot = 0; slot < kNumZibbleAnimSlots; ++slot) {
    const char* name = GetZibbleAnimInfo(type, slot).m_szName;
    if (!name) continue;
    char file[128];
    // A name that already contains .png is used as it stands; another gets .plist appended, so
    // "walk" would become "walk.plist". initWithType() builds its names by the same rule, and the
    // two must agree for the cached entry to be found.
    std::snprintf(file, sizeof(file), std::strstr(name, ".png") ? "%s" : "%s.plist", name);
    CAnimationManager::GetManager()->CacheAnimation(file, type, slot);
  }
}

CZibble::CZibble() = default;

// Keeps the manager from holding a dangling pointer. It also runs for a zibble that was never
// added, such as one whose initWithType() failed.
CZibble::~CZibble() { CZibbleManager::GetManager()->Forget(this); }

bool CZibble::initWithType(eZibbleType type, float startDelay) {
  if (!engine::Node::init() || !IsValidZibbleType(type)) return false;
  const SZibbleKind& kind = GetZibbleKind(type);
  m_eType = type;
  m_nZBase = kind.m_nZBase;
  m_bZFollowsY = kind.m_bZFollowsY;
  m_nSpeed = kind.m_nSpeed;
  // Laser shots keep their full speed in this mode; the others move at half of it.
  if (IsLittleOnes() && type != eZibbleLaserShot) m_nSpeed /= 2;
  m_nDamage = kind.m_nDamage;
  m_nHitPoints = kind.m_nHitPoints;
  m_nCoins = kind.m_nCoins;
  m_nRadius = kind.m_nRadius;
  m_nRadiusSq = m_nRadius * m_nRadius;

  for (int slot = 0; slot < kNumZibbleAnimSlots; ++slot) {
    const SZibbleAnimInfo& info = GetZibbleAnimInfo(type, slot);
    if (!info.m_szName) continue;
    CMobSpriteSheet* anim = nullptr;
    if (std::strstr(info.m_szName, ".png")) {
      anim = CreateAnimation(info.m_szName, false);
    } else {
      char plist[128];
      std::snprintf(plist, sizeof(plist), "%s.plist", info.m_szName);
      anim = CAnimationManager::GetManager()->CreateAnimation(plist, type, slot);
    }
    // A failed animation ends the loading but not the init: the later slots stay empty, which is
    // why the states test HasSlot() or Visible() before relying on one.
    if (!anim) break;
    const float scale = info.m_fScale * g_fContentScaleX;
    anim->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    anim->setScale(scale);
    anim->setVisible(false);
    addChild(anim, 0);
    m_pAnim[slot] = anim;
    // The unscaled base is kept because SetScaleBasedOnY() multiplies it anew each time. Scaling
    // the current value instead would shrink the sprite further on every tick.
    m_fAnimScale[slot] = scale;
  }
  m_fStartDelay = startDelay;
  return true;
}

// Skips the start delay and the entry from an edge; laser shots and a splitter's young come in
// this way. m_ptPos must be set before MoveOn(), since the direction is chosen from the position.
void CZibble::Launch(const engine::Vec2& pos) {
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  m_bActive = true;
  m_bAlive = true;
  m_ptPos = pos;
  MoveOn();
  UpdateZOrder();
  SetScaleBasedOnY();
  PlaceAnimation();
  setVisible(true);
}

void CZibble::InitLaserShot(const engine::Vec2& from) {
  // The muzzle offset shrinks with the shooter's distance: at k = 0.5 the shot starts 14 units
  // left of the given point and 21 below it. FireShots() uses the same offset for the gunner.
  const float k = CalcScaleBasedOnY(static_cast<int>(from.y));
  Launch(engine::Vec2(from.x - 28.0f * k, from.y + 42.0f * k));
  PlaySoundEffect(kSoundLaserShot);
}

void CZibble::InitSaucer(const engine::Vec2& at) { Launch(at); }

// --- control --------------------------------------------------------------------

void CZibble::Start() {
  m_bActive = true;
  // m_bAlive is not set here but when the delay has run out in OnStateStart(), so a newly made
  // zibble that is still waiting ignores touches, stuns and kills.
  m_nState = kStateStartEnter;
}

// Ends the zibble without passing through the die states, so no death is counted and no coins are
// paid.
void CZibble::Stop() {
  m_bActive = false;
  m_bAlive = false;
  StopAnimations();
}

void CZibble::Pause() {
  m_bActive = false;
  // A second Pause() must not save the frame again, as the animation is already stopped and its
  // frame may no longer be the one to return to.
  if (m_bPaused) return;
  m_bPaused = true;
  if (CMobSpriteSheet* anim = Visible()) {
    m_nSavedFrame = anim->getCurFrame();
    anim->stop();
  }
}

void CZibble::Resume() {
  m_bActive = true;
  if (!m_bPaused) return;
  m_bPaused = false;
  if (CMobSpriteSheet* anim = Visible()) {
    anim->play(m_eAnimMode, kAnimFps, -1);
    // Set after play(), so that the animation continues from the saved frame and not from where
    // play() begins.
    anim->setFrame(m_nSavedFrame);
  }
}

bool CZibble::Crush() {
  // Relies on the numeric order of the state constants: a state above kStateStuck is refused, so a
  // crush cannot restart one that is being crushed, dying or removed. Kill() uses the same test.
  if (!m_bAlive || !m_bActive || m_nState > kStateStuck) return false;
  m_nState = kStateCrushEnter;
  return true;
}

// Goes to the die states without the crush, so hit points of any amount are dropped at once and no
// splats are left. It does not set m_bKilledByPlayer, on which the coins and g_nDeadZibbles depend
// in OnStateDie().
bool CZibble::Kill(bool burn) {
  if (!m_bAlive || !m_bActive || m_nState > kStateStuck) return false;
  m_nHitPoints = 0;
  m_bBurn = burn;
  m_nState = kStateDieEnter;
  return true;
}

void CZibble::Stun() {
  if (!m_bAlive || !m_bActive || !HasSlot(eZibbleAnimStunned)) return;
  // Being stunned is not in the list, so a second flash does not lengthen the first. A shooter
  // waiting between two attacks is not stunned either.
  if (m_nState == kStateMove || (IsShooter(m_eType) && m_nState == kStateAttack)) {
    m_nState = kStateStunnedEnter;
  }
}

void CZibble::update(float dt) {
  if (!m_bActive) return;
  if (dt > kMaxTick) dt = kMaxTick;
  s_States.Run(*this, m_nState, dt);
}

// --- presentation ---------------------------------------------------------------

CMobSpriteSheet* CZibble::GetAnimation(int slot) const {
  return slot >= 0 && slot < kNumZibbleAnimSlots ? m_pAnim[slot] : nullptr;
}

CMobSpriteSheet* CZibble::Visible() const { return GetAnimation(m_nCurAnim); }

// Frames count from 1, so the last one equals the frame count. Without a visible animation the
// answer is true, which keeps a state that waits for the end from waiting forever.
bool CZibble::VisibleAtLastFrame() const {
  const CMobSpriteSheet* anim = Visible();
  return !anim || anim->getCurFrame() >= anim->getFrameCount();
}

// The node's position has y up, so the design y is flipped: with a height of 1024 and a scale of
// 1, y 924 becomes 100. ScreenPointDown() leaves y unflipped, for the blast radius test.
engine::Vec2 CZibble::ScreenPoint() const {
  return engine::Vec2(static_cast<float>(MobScaleCoord(m_ptPos.x, g_fPosScaleX)),
                      static_cast<float>(g_nHeight - MobScaleCoord(m_ptPos.y, g_fPosScaleY)));
}

engine::Vec2 CZibble::ScreenPointDown() const {
  return engine::Vec2(static_cast<float>(MobScaleCoord(m_ptPos.x, g_fPosScaleX)),
                      static_cast<float>(MobScaleCoord(m_ptPos.y, g_fPosScaleY)));
}

void CZibble::PlaceAnimation() {
  if (CMobSpriteSheet* anim = Visible()) anim->setPosition(ScreenPoint());
}

void CZibble::StartAnimation(int slot, eMobSpriteAnimPlay mode) {
  StopAnimations();
  // StopAnimations() resets m_nCurAnim to -1, so the slot is stored after it. The scale and the
  // position below both look the animation up through this index.
  m_nCurAnim = slot;
  m_eAnimMode = mode;
  CMobSpriteSheet* anim = Visible();
  if (!anim) return;
  PlaceAnimation();
  anim->setVisible(true);
  anim->play(mode, kAnimFps, -1);
  SetScaleBasedOnY();
}

void CZibble::StopAnimations() {
  for (CMobSpriteSheet* anim : m_pAnim) {
    if (!anim) continue;
    anim->setVisible(false);
    anim->stop();
  }
  // With -1 Visible() returns null, and the next NewDirection() sees a changed slot and starts its
  // animation afresh.
  m_nCurAnim = -1;
}

void CZibble::SetScaleBasedOnY() {
  CMobSpriteSheet* anim = Visible();
  if (!anim || IsAirborne(m_eType)) return;  // flyers keep their creation scale
  const float base = m_fAnimScale[m_nCurAnim];
  if (m_eType == eZibbleLaserShot) {
    // The shot grows as it falls. Up to y 128 c is 0 and the factor is 0.1; at y 640 c is 512 and
    // the factor 0.55; at y 1024 c is 896 and the factor about 0.89.
    const float c = std::clamp(m_ptPos.y - 128.0f, 0.0f, kFieldHeight);
    anim->setScale(base * (1.0f - (kFieldHeight - c) * 0.9f / kFieldHeight));
  } else {
    anim->setScale(base * CalcScaleBasedOnY(static_cast<int>(m_ptPos.y)));
  }
}

void CZibble::UpdateZOrder() {
  // With m_bZFollowsY a zibble lower on the screen is drawn in front: y 400 with a base of 10
  // gives 410. The others keep their fixed base.
  setZOrder(m_bZFollowsY ? RoundToInt(m_ptPos.y) + m_nZBase : m_nZBase);
}

// --- course ---------------------------------------------------------------------

void CZibble::NewDirection() {
  // The old velocity is saved before it is cleared, because ChooseZibbleDirection() picks the new
  // course from it together with the position, the current slot, the speed and the radius.
  m_ptPrevVel = m_ptVel;
  m_ptVel = engine::Vec2(0, 0);
  const SZibbleCourse course{m_ptPos, m_ptPrevVel, m_nCurAnim, m_nSpeed, m_nRadius};
  const SZibbleDirection d = ChooseZibbleDirection(m_eType, course);
  if (d.m_bSwoosh) PlaySoundEffect(kSoundSaucerSwoosh);
  m_ptVel = d.m_ptVel;
  m_fMoveTime = d.m_fMoveTime;
  if (d.m_bIdle) m_nState = kStateIdleEnter;
  // The same slot keeps playing untouched; restarting it would make the walk jerk at each new
  // direction.
  if (d.m_nSlot == m_nCurAnim) return;
  // A turn keeps the walk cycle's phase.
  const CMobSpriteSheet* before = Visible();
  const int frame = before ? before->getCurFrame() : 1;
  StartAnimation(d.m_nSlot, eAnimPlayLoop);
  if (CMobSpriteSheet* now = Visible()) now->setFrame(frame);
}

void CZibble::MoveOn() {
  // Must come before NewDirection(): the other way round it would overwrite the idle state chosen
  // there.
  m_nState = kStateMove;
  NewDirection();  // may stop a teleporter to idle instead
}

// --- states ---------------------------------------------------------------------

void CZibble::OnStateStartEnter(float /*dt*/) {
  m_fStartTimer = m_fStartDelay;
  m_nState = kStateStart;
}

void CZibble::OnStateStart(float dt) {
  m_fStartTimer -= dt;
  if (m_fStartTimer >= 0) return;
  StopAnimations();
  PlayNoise();
  m_bAlive = true;
  setVisible(true);
  // A teleporter appears on the spot by its transport animation, while the other types come in
  // through EnterFromEdge().
  m_nState = m_eType == eZibbleTeleporter ? kStateTransportInEnter : kStateMoveEnter;
}

void CZibble::OnStateIdleEnter(float /*dt*/) {
  // The idle animation was already started by NewDirection(). Without an idle slot the zibble
  // walks on with the velocity and move time it has.
  m_nState = HasSlot(eZibbleAnimIdle) ? kStateIdle : kStateMove;
}

void CZibble::OnStateIdle(float /*dt*/) {
  if (!VisibleAtLastFrame()) return;
  if (m_eType == eZibbleTeleporter) m_nState = kStateTransportOutEnter;
  else MoveOn();
}

void CZibble::OnStateTransportOutEnter(float /*dt*/) {
  if (!HasSlot(eZibbleAnimTransport)) {
    MoveOn();
    return;
  }
  PlaySoundEffect(kSoundTransportOut);
  StartAnimation(eZibbleAnimTransport, eAnimPlayOnce);
  m_nState = kStateTransportOut;
}

void CZibble::OnStateTransportOut(float /*dt*/) {
  if (VisibleAtLastFrame()) m_nState = kStateTransportInEnter;
}

void CZibble::OnStateTransportInEnter(float /*dt*/) {
  if (!HasSlot(eZibbleAnimTransport)) {
    MoveOn();
    return;
  }
  // The landing spot has x from 128 to 639, inside the side lines, and y from 200 to 823.
  m_ptPos.x = static_cast<float>(128 + (MobRand() & 511));
  m_ptPos.y = static_cast<float>(200 + MobRand() % 624);
  UpdateZOrder();
  PlaySoundEffect(kSoundTransportIn);
  StartAnimation(eZibbleAnimTransport, eAnimPlayReverseOnce);
  m_nState = kStateTransportIn;
}

void CZibble::OnStateTransportIn(float /*dt*/) {
  const CMobSpriteSheet* anim = Visible();
  // The transport animation runs backwards here, so it is over at frame 1 and VisibleAtLastFrame()
  // would be the wrong test.
  if (anim && anim->getCurFrame() > 1) return;
  MoveOn();
}

void CZibble::OnStateStunnedEnter(float /*dt*/) {
  if (!HasSlot(eZibbleAnimStunned)) {
    MobDebugLogError("Assertion failed: no stunned animation (%s, %s, line %d)\n",
                     "jni/../../../source/Zibble", "OnStateStunnedEnter", 793);
  }
  m_fTimer = 7.0f;
  StartAnimation(eZibbleAnimStunned, eAnimPlayLoop);
  m_nState = kStateStunned;
}

void CZibble::OnStateStunned(float dt) {
  // The stun has two phases told apart by the timer. While it is above 0 the animation loops; when
  // it runs out, the loop is replaced by a single play from the same frame and the timer is set to
  // 0, so later ticks go past this block and wait for the last frame.
  if (m_fTimer > 0) {
    m_fTimer -= dt;
    if (m_fTimer <= 0) {
      // Finish the current cycle, then walk on.
      const CMobSpriteSheet* anim = Visible();
      const int frame = anim ? anim->getCurFrame() : 1;
      StartAnimation(eZibbleAnimStunned, eAnimPlayOnce);
      if (CMobSpriteSheet* now = Visible()) now->setFrame(frame);
      m_fTimer = 0;
    }
    return;
  }
  if (!VisibleAtLastFrame()) return;
  StopAnimations();
  MoveOn();
}

void CZibble::OnStateMoveEnter(float /*dt*/) {
  // Set first, since NewDirection() inside EnterFromEdge() may replace it with the idle state.
  m_nState = kStateMove;
  EnterFromEdge();
  UpdateZOrder();
  SetScaleBasedOnY();
}

void CZibble::EnterFromEdge() {
  if (m_eType == eZibbleSpiked) {
    // A spiked flyer crosses level from one side to the other, starting 128 units outside the
    // field at y 172 to 959. When the 6 seconds are over, OnStateMove() sends it back here for
    // another crossing.
    m_fMoveTime = 6.0f;
    StartAnimation(eZibbleAnimForward, eAnimPlayLoop);
    const float v = kZibbleStraightFactor * m_nSpeed;
    const bool fromLeft = (MobRand() & 1) != 0;
    m_ptPos.x = fromLeft ? -128.0f : 896.0f;
    m_ptVel = engine::Vec2(fromLeft ? v : -v, 0);
    m_ptPos.y = static_cast<float>(172 + MobRand() % 788);
    PlaceAnimation();
    return;
  }
  if (m_eType == eZibbleTeleporter) {
    m_ptPos.x = static_cast<float>(128 + (MobRand() & 511));
    m_ptPos.y = static_cast<float>(200 + MobRand() % 624);
  } else {
    // Rolls 0 to 29 enter from the left, 30 to 59 from the right and the rest from the top: 30, 30
    // and 40 percent. A type without both side animations gets 100 and so enters from the top.
    const unsigned side =
        HasSlot(eZibbleAnimLeft) && HasSlot(eZibbleAnimRight) ? MobRand() % 100 : 100;
    if (side <= 29) {
      m_ptPos = engine::Vec2(-128.0f, static_cast<float>(94 + MobRand() % 202));
    } else if (side <= 59) {
      m_ptPos = engine::Vec2(896.0f, static_cast<float>(196 + MobRand() % 100));
    } else {
      m_ptPos.x = static_cast<float>(156 + MobRand() % 532);
      const int top = m_eType == eZibbleJumpSaucer ? m_nRadius : 0;
      m_ptPos.y = static_cast<float>(top + static_cast<int>(MobRand() & 63));
    }
  }
  // Needs the entry position set above, from which the course is chosen.
  NewDirection();
  PlaceAnimation();
}

void CZibble::OnStateMove(float dt) {
  const engine::Vec2 before = m_ptPos;
  m_fMoveTime -= dt;
  m_fAttackDelay += dt;
  // Stops at exactly 0, because the gum test compares the immunity with 0. It runs down while
  // walking and not while stunned or attacking.
  m_fGumImmunity = std::max(0.0f, m_fGumImmunity - dt);
  // The fan slows everything but the mothership's shots.
  if (IsZibbleItemActive(kItemFan) && !(m_eType == eZibbleLaserShot && g_bMothershipActive)) {
    // Applied after the timers above, so a direction lasts as long as before but covers half the
    // way: at 90 units per second a 1/30 s tick moves 1.5 units instead of 3.
    dt *= 0.5f;
  }

  if (m_eType == eZibbleSpiked) {
    if (m_fMoveTime <= 0) {
      m_nState = kStateMoveEnter;  // across again from a side
      return;
    }
    m_ptPos += m_ptVel * dt;
    PlaceAnimation();
  } else {
    if (m_fMoveTime <= 0) {
      // A gunner stops to shoot at any height when its move time is over, a big gunner once it has
      // come down to y 384; above that it just takes a new direction.
      if (m_eType == eZibbleGunner || (m_eType == eZibbleBigGunner && m_ptPos.y >= 384.0f)) {
        if (m_nCurAnim != eZibbleAnimForward) StartAnimation(eZibbleAnimForward, eAnimPlayOnce);
        m_nState = kStateAttackEnter;
      } else if (m_eType == eZibbleJumpSaucer) {
        Jump();
      } else {
        NewDirection();
      }
    }
    // After a new direction with time on it the step follows in the same tick. One that has just
    // begun an attack has no move time left and stays put.
    if (m_fMoveTime > 0 && m_eType != eZibbleJumpSaucer) {
      m_ptPos += m_ptVel * dt;
      if (IsZibbleItemActive(kItemPencil) && m_eType != eZibbleSaucer && m_eType != eZibbleLaserShot) {
        BlockAtPencil(before);
      }
      // Zibbles entering from the sides start at x -128 or 896, beyond both lines, so they choose
      // a direction again on each moving tick until they are between 128 and 640.
      if (!IsAirborne(m_eType) && (m_ptPos.x < kSideLeft || m_ptPos.x > kSideRight)) NewDirection();
    }
    UpdateZOrder();
    SetScaleBasedOnY();
    PlaceAnimation();
    Arrive();
  }

  // Comes after Arrive(), so with the fan running a crush replaces an attack begun in the same
  // tick. For a radius of 60 the line is at y 764. Spiked flyers are tested too, since this stands
  // outside both branches.
  if (IsZibbleItemActive(kItemFan) && m_eType != eZibbleLaserShot &&
      m_ptPos.y >= kFanLine - m_nRadius) {
    CDecalManager::GetManager()->AddToQueue(eDecalScreenSplat, ScreenPoint(), engine::Vec2(), 4.0f, 0);
    m_nState = kStateCrushEnter;
  }
}

void CZibble::Jump() {
  const float angle = std::atan2(m_ptVel.y, m_ptVel.x);
  // For this type the velocity is the whole leap and not a distance per second, so it is added
  // without dt and the fan does not shorten it.
  m_ptPos += m_ptVel;
  const float length = std::sqrt(m_ptVel.x * m_ptVel.x + m_ptVel.y * m_ptVel.y);
  // The trail is queued at the landing point and turned along the leap, which is why it comes
  // before NewDirection() replaces the velocity. A leap of 128 units gives a size of 2; one to the
  // right gives 270 degrees.
  CDecalManager::GetManager()->AddToQueue(eDecalSaucerZipTrail, ScreenPoint(), engine::Vec2(),
                                          length / 64.0f, angle * 180.0f / 3.14159265f + 270.0f);
  NewDirection();
}

void CZibble::BlockAtPencil(const engine::Vec2& before) {
  const float line = kPencilLine - m_nRadius;
  // Blocks just the step that reaches or crosses the line; a zibble already beyond it walks on.
  // With a radius of 60 the line is at y 864, so a step from 862 to 865 is undone and tried again
  // on the next tick.
  if (m_ptPos.y >= line && line >= before.y) {
    m_ptPos = before;
    StartZibbleItemClock(kItemPencil);
  }
}

void CZibble::Arrive() {
  if (m_eType == eZibbleLaserShot) {
    if (m_ptPos.y >= kFieldHeight && m_nDamage != 0) m_nState = kStateAttackEnter;
  } else if (!IsLittleOnes()) {
    // A zibble attacks when its lower edge reaches y 960, for a radius of 60 at y 900, and only
    // with its centre inside the field's width.
    if (m_ptPos.x > 0 && m_ptPos.x < kFieldWidth && m_ptPos.y >= kBottomLine - m_nRadius) {
      m_nState = kStateAttackEnter;
    }
  } else if (m_ptPos.y >= m_nRadius + kFieldHeight) {
    m_nState = kStateDieEnter;  // walked off the bottom
  }
}

void CZibble::OnStateAttackEnter(float /*dt*/) {
  if (IsLittleOnes()) {
    // In this mode reaching the attack costs no health; the zibble just goes.
    m_nState = kStateDieEnter;
    return;
  }
  if (IsOneOf(m_eType, {eZibbleWalker, eZibbleSpeedy, eZibbleYellow, eZibbleBlue, eZibbleSplitter})) {
    PlaySoundEffect(kSoundBite1 + static_cast<int>(MobRand() % 5));
  }
  // Without an attack animation there is nothing to wait for, so the damage falls at once and the
  // zibble dies.
  if (!HasSlot(eZibbleAnimAttack)) {
    TakeHealth(m_nDamage);
    m_nState = kStateDieEnter;
    return;
  }
  UpdateZOrder();
  StartAnimation(eZibbleAnimAttack, eAnimPlayOnce);
  // A stun may have cut the last attack short after a shot.
  m_bShot1Done = false;
  m_bShot2Done = false;
  m_nState = kStateAttack;
}

void CZibble::OnStateAttack(float /*dt*/) {
  // Runs before the test for the last frame, so a shot that falls due on that frame is still
  // fired.
  if (IsShooter(m_eType)) FireShots();
  if (!VisibleAtLastFrame()) return;
  if (!IsLittleOnes()) TakeHealth(m_nDamage);
  m_bShot1Done = false;
  m_bShot2Done = false;
  if (IsShooter(m_eType)) {
    // The shooter attacks again after this wait without walking in between. A stun during the
    // attack leads it back to walking through MoveOn().
    m_fAttackDelay = m_eType == eZibbleGunner ? 1.2f : 1.4f;
    m_nState = kStateAttackDelay;
  } else {
    StopAnimations();
    m_nState = kStateDie;  // gone without an end, and without reward
  }
}

void CZibble::FireShots() {
  const CMobSpriteSheet* anim = Visible();
  if (!anim) return;
  const int frame = anim->getCurFrame();
  const float k = CalcScaleBasedOnY(static_cast<int>(m_ptPos.y));
  if (m_eType == eZibbleGunner) {
    // Tests for frame 5 or later, since a slow tick can skip a frame; the flag keeps the later
    // frames from firing again.
    if (!m_bShot1Done && frame >= 5) {
      m_bShot1Done = true;
      FireShot(engine::Vec2(m_ptPos.x - 28.0f * k, m_ptPos.y + 42.0f * k), kSoundGunnerShot);
    }
    return;
  }
  // The big gunner fires from its left side at frame 6 and from its right side at frame 10. At k =
  // 0.5 the muzzles are 44 units to each side and 40 below its centre.
  if (!m_bShot1Done && frame >= 6) {
    m_bShot1Done = true;
    FireShot(engine::Vec2(m_ptPos.x - 88.0f * k, m_ptPos.y + 80.0f * k), kSoundBigGunnerShot);
  }
  if (!m_bShot2Done && frame >= 10) {
    m_bShot2Done = true;
    FireShot(engine::Vec2(m_ptPos.x + 88.0f * k, m_ptPos.y + 80.0f * k), kSoundBigGunnerShot);
  }
}

void CZibble::FireShot(const engine::Vec2& from, int sound) {
  // Shots fly above the play layer, in its parent.
  engine::Node* layer = getParent();
  engine::Node* target = layer && layer->getParent() ? layer->getParent() : layer;
  if (!target) return;
  // Gives null when the manager's list is full; the shot is then dropped without a sound.
  CZibble* shot = create(eZibbleLaserShot, 0);
  if (!shot) return;
  shot->Launch(from);
  target->addChild(shot);
  PlaySoundEffect(sound);
}

void CZibble::OnStateAttackDelay(float dt) {
  m_fAttackDelay -= dt;
  if (m_fAttackDelay <= 0) m_nState = kStateAttackEnter;
}

void CZibble::OnStateStuckEnter(float /*dt*/) {
  m_fTimer = 0;
  m_nState = kStateStuck;
}

void CZibble::OnStateStuck(float dt) {
  m_fTimer += dt;
  if (m_fTimer < 3.0f) return;
  // Without this immunity the same gum would catch the zibble again at once. It has 4 seconds of
  // walking to get clear, and it keeps its old course because the state is set directly and not
  // through MoveOn().
  m_fGumImmunity = 4.0f;
  m_nState = kStateMove;
}

void CZibble::OnStateCrushEnter(float /*dt*/) {
  PlaySplat();
  // Hitting an unkillable kind costs the player its damage, and the zibble walks on. The spiked
  // flyer is the exception: mallet, shoe, fan or knife kill it without harm, while the spray just
  // prevents the damage.
  if (m_nHitPoints == kZibbleUnkillable) {
    int damage = m_nDamage;
    if (m_eType == eZibbleSpiked) {
      if (IsZibbleItemActive(kItemMallet) || IsZibbleItemActive(kItemShoe) ||
          IsZibbleItemActive(kItemFan) || IsZibbleItemActive(kItemKnife)) {
        m_nHitPoints = 0;
        damage = 0;
      }
      if (IsZibbleItemActive(kItemSpray)) damage = 0;
    }
    if (!IsLittleOnes() && g_nHealthLeft > 0) TakeHealth(damage);
  } else {
    LeaveSplats();
    // Strong hits stop at 0, the value tested below: 3 hit points and a strength of 2 leave 1
    // after the first hit and 0 after the second.
    m_nHitPoints = std::max(0, m_nHitPoints - GetZibbleHitStrength());
  }
  if (m_nHitPoints == 0) {
    m_bKilledByPlayer = true;
    m_nState = kStateDieEnter;
  } else {
    m_nState = kStateMove;
  }
}

void CZibble::OnStateCrush(float /*dt*/) {}

void CZibble::PlaySplat() {
  switch (m_eType) {
    case eZibbleYellow:
    case eZibbleBlue:
    case eZibbleBomber:
      PlaySoundEffect(kSoundSplatMedium1 + static_cast<int>(MobRand() & 1));
      break;
    case eZibbleSpiked:
      PlaySoundEffect(kSoundSplatSpiked);
      break;
    case eZibbleBigGunner:
      PlaySoundEffect(kSoundSplatLarge);
      break;
    case eZibbleLaserShot:
      break;
    default:
      PlaySoundEffect(kSoundSplatSmall1 + static_cast<int>(MobRand() % 3));
      break;
  }
}

void CZibble::LeaveSplats() {
  if (IsAirborne(m_eType) || m_eType == eZibbleBomber) return;
  // Both decals shrink with distance. At a factor of 0.5 the size is 1; a yellow zibble with
  // radius 55 then leaves blood of 0.5 * 0.9 = 0.45.
  const float size = 2.0f * CalcScaleBasedOnY(static_cast<int>(m_ptPos.y));
  const float blood = static_cast<float>(m_nRadius) / 110.0f * (m_eType == eZibbleYellow ? 0.9f : 1.0f);
  CDecalManager* decals = CDecalManager::GetManager();
  decals->AddToQueue(eDecalGroundSplat, ScreenPoint(), engine::Vec2(), size, 0);
  decals->AddToQueue(eDecalBloodSplat, ScreenPoint(), engine::Vec2(), blood * size, 0);
}

void CZibble::OnStateDieEnter(float /*dt*/) {
  if (HasSlot(eZibbleAnimEnd)) {
    UpdateZOrder();
    if (IsOneOf(m_eType, {eZibbleSaucer, eZibbleBomber, eZibbleSpiked})) PlaySoundEffect(kSoundFirecracker);
    StartAnimation(eZibbleAnimEnd, eAnimPlayOnce);
    // Lasts exactly as long as the end animation: 30 frames at 15 per second give 2 seconds.
    if (m_bBurn) m_fBurnTime = static_cast<float>(m_pAnim[eZibbleAnimEnd]->getFrameCount()) / kAnimFps;
  } else {
    StopAnimations();
  }
  // A bomber that dies in another way, such as by its own attack, does not explode.
  if (m_eType == eZibbleBomber && m_bKilledByPlayer) Explode();
  m_nState = kStateDie;
}

void CZibble::Explode() {
  g_fScreenShakeTime += 0.5f;
  engine::Vec2 at = ScreenPointDown();
  // KillWithinRadius() gets screen pixels with y down here. The 160 design units are scaled by the
  // mean of both content scales: 1 and 0.5 give 120. Victims are killed with the burn flag set.
  const int radius = static_cast<int>(160.0f * (g_fContentScaleX + g_fContentScaleY) / 2.0f);
  CZibbleManager::GetManager()->KillWithinRadius(at, radius, true);
}

void CZibble::OnStateDie(float dt) {
  // Makes the settlement below happen once, as m_bAlive is cleared at its end.
  if (!m_bAlive) return;
  CMobSpriteSheet* end = Visible();
  if (m_fBurnTime > 0 && end) {
    m_fBurnTime = std::max(0.0f, m_fBurnTime - dt);
    const float total = static_cast<float>(end->getFrameCount()) / kAnimFps;
    // Darkens the end animation from white to black as the time runs down: with 1 of 2 seconds
    // left the grey is 127.
    const auto grey = static_cast<uint8_t>(m_fBurnTime * 255.0f / total);
    end->setColor(engine::Rgb(grey, grey, grey));
  }
  if (end) {
    if (!VisibleAtLastFrame()) return;
    StopAnimations();
  }
  // Crossing flyers and laser shots never count towards the level's end.
  const bool counted = m_eType != eZibbleSpiked && m_eType != eZibbleLaserShot;
  if (m_bKilledByPlayer && m_eType != eZibbleLaserShot) {
    if (counted) ++g_nDeadZibbles;
    Reward();
    // The pointer was read before StopAnimations(), so young are released just when no end
    // animation was showing.
    if (!end && m_eType == eZibbleSplitter) ReleaseYoung();
  }
  // Counts zibbles that got through as well as those the player killed. It rises after
  // ReleaseYoung() has added the young to g_nTotalZibbles, so the two totals cannot match while
  // young are still being released.
  if (counted) ++g_nTotalDeadZibbles;
  m_bAlive = false;
  m_nState = kStateRemoveEnter;
}

void CZibble::Reward() {
  if (IsLittleOnes()) return;
  g_nCoins += m_nCoins;
  AddRewardInfo(static_cast<int>(m_ptPos.x), static_cast<int>(m_ptPos.y), m_nCoins, 0);
}

void CZibble::ReleaseYoung() {
  engine::Node* parent = getParent();
  if (!parent) return;
  float x = m_ptPos.x;
  const float y = m_ptPos.y;
  // A splitter killed outside the side lines releases its young around x 192 or 576 instead, to
  // bring them onto the field.
  if (x < kSideLeft) x = 192.0f;
  else if (x > kSideRight) x = 576.0f;
  auto jitter = [] { return static_cast<float>(MobRand() & 63); };
  engine::Vec2 spots[3];
  // For x 400 the left one lands at 272 to 335 and the right one at 465 to 528, both from 32 units
  // above to 31 below the splitter, so the three do not come out in a straight row.
  spots[0].x = x - 128.0f + jitter();
  spots[0].y = y + jitter() - 32.0f;
  spots[1] = engine::Vec2(x, y);
  spots[2].x = x + 128.0f - jitter();
  spots[2].y = y + jitter() - 32.0f;
  // Only the young that exist are waited for.
  int released = 0;
  for (const engine::Vec2& spot : spots) {
    CZibble* young = create(eZibbleWalker, 0);
    if (!young) continue;
    young->Launch(spot);
    parent->addChild(young);
    ++released;
  }
  g_nTotalZibbles += released;
  if (released > 0) PlaySoundEffect(kSoundPop);
}

void CZibble::OnStateRemoveEnter(float /*dt*/) {
  setVisible(false);
  StopAnimations();
  m_nState = kStateRemove;
}

// Ends the updates, since update() returns at once when inactive. The node itself is not detached
// here.
void CZibble::OnStateRemove(float /*dt*/) { m_bActive = false; }

// --- noises ---------------------------------------------------------------------

void CZibble::PlayNoise() {
  if (m_eType == eZibbleLaserShot) return;
  // At most one noise in ten seconds across all zibbles.
  const unsigned now = GetTimeInSeconds();
  // Guards the unsigned subtraction, which would wrap to a huge number if the clock had gone back.
  // With the last noise at second 100 a zibble starting at 105 is silent and one at 110 is heard.
  if (now >= g_nLastZibbleSoundTime) {
    if (now - g_nLastZibbleSoundTime < kNoiseGapSeconds) return;
    g_nLastZibbleSoundTime = now;
  }
  int sound;
  switch (m_eType) {
    case eZibbleYellow:
    case eZibbleBlue:
    case eZibbleBomber:
      sound = kSoundNoiseBig1 + static_cast<int>(MobRand() & 3);
      break;
    case eZibbleSpiked:
      sound = kSoundNoiseSpiked;
      break;
    case eZibbleBigGunner:
      sound = kSoundNoiseBigGunner;
      break;
    default:
      sound = kSoundNoise1 + static_cast<int>(MobRand() % 5);
      break;
  }
  PlaySoundEffect(sound);
}

// --- hit tests and items --------------------------------------------------------

bool CZibble::IsHittableState() const {
  // Crushing and dying are left out, so a second touch before the first is handled has no effect.
  // Waiting and transporting zibbles cannot be touched either.
  switch (m_nState) {
    case kStateIdleEnter:
    case kStateIdle:
    case kStateStunnedEnter:
    case kStateStunned:
    case kStateMoveEnter:
    case kStateMove:
    case kStateStuckEnter:
    case kStateStuck:
      return true;
    case kStateAttackEnter:
    case kStateAttack:
    case kStateAttackDelay:
      return IsShooter(m_eType);  // gunners are hit where they stand
    default:
      return false;
  }
}

bool CZibble::Collide(const engine::Vec2& touch) {
  if (!m_bAlive || !m_bActive || !Visible() || m_nHitPoints == 0 || !IsHittableState()) return false;
  // The touch is in screen pixels with y down. Its radius follows the height of the touch point,
  // so it is smaller where the zibbles are drawn smaller.
  const int r = RoundToInt(GetZibbleTouchRadius() * CalcScaleBasedOnScaledY(static_cast<int>(touch.y)));
  if (!IsWithinRadius(touch, r)) return false;
  m_nState = kStateCrushEnter;
  return true;
}

bool CZibble::IsWithinRadius(const engine::Vec2& touch, int r) const {
  const CMobSpriteSheet* anim = Visible();
  if (!anim) return false;
  // Takes the drawn position, which is in screen pixels with y up, and flips it below to match the
  // touch.
  const engine::Vec2 at = anim->getPosition();
  const float top = static_cast<float>(ScreenTop()) - at.y;
  const float k =
      CalcScaleBasedOnScaledY(static_cast<int>(top)) * (g_fContentScaleX + g_fContentScaleY) / 2.0f;
  const float dx = at.x - touch.x;
  const float dy = top - touch.y;
  const float own = static_cast<float>(std::lround(k * k * static_cast<float>(m_nRadiusSq)));
  // The squares of the two radii are added, not the radii: with r 30 and an own radius of 40 the
  // reach is 50, not 70.
  return dx * dx + dy * dy <= static_cast<float>(r) * static_cast<float>(r) + own;
}

// Works in design units, since it compares with m_ptPos. The zibble's centre is projected on the
// line: from (0, 0) to (100, 0) a centre at (50, 30) has p 50 and distance 30, a hit for radius
// 40. Centres beyond either end miss, however near.
bool CZibble::IsWithinLineSegment(const engine::Vec2& a, const engine::Vec2& b) const {
  const engine::Vec2 d = b - a;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // The fallback direction avoids a division by zero when both ends are the same point.
  const engine::Vec2 u = length > 0 ? d * (1.0f / length) : engine::Vec2(1, 0);
  const engine::Vec2 rel = m_ptPos - a;
  const float p = rel.x * u.x + rel.y * u.y;
  if (p < 0 || p > length) return false;
  const engine::Vec2 off = rel - u * p;
  return off.x * off.x + off.y * off.y <= static_cast<float>(m_nRadiusSq);
}

void CZibble::ApplyPowerUp(CPowerUp* item) {
  ApplyItemEffect(GetZibbleItemType(item), GetZibbleItemPosition(item), item);
}

void CZibble::ApplyItemEffect(int itemType, const engine::Vec2& itemPos, CPowerUp* item) {
  // Item positions have y up; the flip gives the y-down point IsWithinRadius() expects.
  const engine::Vec2 p(itemPos.x, static_cast<float>(ScreenTop()) - itemPos.y);
  switch (itemType) {
    case kItemGum: {
      if (IsAirborne(m_eType) || m_eType == eZibbleLaserShot || m_nState != kStateMove) return;
      const float k = CalcScaleBasedOnY(static_cast<int>(p.y / g_fContentScaleX));
      if (!IsWithinRadius(p, RoundToInt(52.0f * k)) || m_fGumImmunity != 0) return;
      // The gum's clock starts once it has really caught a zibble, after every test has passed.
      StartZibbleItemClock(item);
      m_nState = kStateStuckEnter;
      return;
    }
    case kItemCamera:
      Stun();
      return;
    case kItemSpray:
      if (IsAirborne(m_eType) || m_nState != kStateMove) return;
      // Skips the crush, so m_bKilledByPlayer stays as it is and a single puff kills regardless of
      // hit points.
      if (IsWithinRadius(p, 16)) m_nState = kStateDieEnter;  // no coins
      return;
    case kItemFirecracker: {
      const CMobSpriteSheet* anim = Visible();
      // One already dying is left alone; otherwise a second blast would start its end animation
      // again.
      if (!m_bAlive || m_nState == kStateDieEnter || m_nState == kStateDie || !anim) return;
      // y is up here, so zibbles within 107 design units of the bottom are spared.
      if (anim->getPositionY() > 107.0f * g_fPosScaleY) {
        // Makes this count as the player's kill: coins are paid where the mode pays them, and a
        // bomber caught in it explodes in turn.
        m_bKilledByPlayer = true;
        m_bBurn = true;
        m_nState = kStateDieEnter;
      }
      return;
    }
    default:
      return;  // the others act through the manager or the moving rules
  }
}
