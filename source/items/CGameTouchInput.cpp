/*
 * Turns the begin, moves and lift of a touch into damage, decals and sounds, according to the item
 * in hand. Locations arrive in engine space with y up, are flipped to screen units with y down,
 * and for strokes are divided down to design units. Began has to come first, because Moved
 * measures its segments from the point stored there; AddTime feeds the clock that lets slow
 * strokes through. Knife and spray do their work in Moved, while the mallet, the shoe and the
 * plain tap act on the lift in Ended.
 */
#include "items/CGameTouchInput.h"

#include <algorithm>
#include <cmath>

#include "play/CDecalManager.h"
#include "items/CPowerUpManager.h"
#include "play/CZibbleManager.h"
#include "globals/Globals.h"
#include "sound/SoundTable.h"
#include "play/ZibbleItems.h"
#include "engine/AudioEngine.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobRandom.h"

namespace {

constexpr int kDesignWidth = 768;
constexpr int kDesignHeight = 1024;
constexpr float kPi = 3.14159265358979f;

// Sounds of the sound table.

// Seconds of screen shake a blow adds, and the most a run of blows reaches.
constexpr float kMalletShake = 0.3f;
constexpr float kShoeShake = 0.4f;
constexpr float kMaxBlowShake = 1.0f;

// A design point in engine space (origin bottom-left).
engine::Vec2 DesignToEngine(const engine::Vec2& design) {
  using namespace ZidOda;
  // Decals are placed with y up, so the scaled design y is taken from the screen height: at scale
  // 1 and height 1024, design y 300 becomes 724.
  return engine::Vec2(static_cast<float>(MobScaleCoord(design.x, g_fPosScaleX)),
                      static_cast<float>(g_nHeight - MobScaleCoord(design.y, g_fPosScaleY)));
}

// Blows add up to the cap: mallet, mallet and shoe in quick succession ask for 0.3 + 0.3 + 0.4 =
// 1.0 seconds, and a further blow then adds nothing.
void AddBlowShake(float seconds) { g_fScreenShakeTime = std::min(kMaxBlowShake, g_fScreenShakeTime + seconds); }

}  // namespace

engine::Vec2 CGameTouchInput::ToScreenDown(const engine::Vec2& location) {
  const float top = static_cast<float>(MobScaleCoord(kDesignHeight, ZidOda::g_fPosScaleY));
  return engine::Vec2(location.x, top - location.y);
}

engine::Vec2 CGameTouchInput::ScreenDownToDesign(const engine::Vec2& screenDown) {
  return engine::Vec2(screenDown.x / ZidOda::g_fContentScaleX, screenDown.y / ZidOda::g_fContentScaleY);
}

bool CGameTouchInput::IsInPlayfield(const engine::Vec2& p) {
  using namespace ZidOda;
  // All four edges count as inside: at scale 1 a point at y 108 is in the playfield and one at 107
  // is on the dash.
  return p.x >= 0 && p.x <= static_cast<float>(MobScaleCoord(kDesignWidth, g_fPosScaleX)) &&
         p.y >= static_cast<float>(MobScaleCoord(kPlayfieldTop, g_fPosScaleY)) &&
         p.y <= static_cast<float>(MobScaleCoord(kDesignHeight, g_fPosScaleY));
}

void CGameTouchInput::StopSprayWhenDone() {
  if (m_nSprayEffectId != 0 && !IsZibbleItemActive(kItemSpray)) StopSpraySound();
}

void CGameTouchInput::StopSpraySound() {
  // An id of 0 means no hiss is playing, so repeated calls from the different ways a spray ends do
  // nothing.
  if (m_nSprayEffectId == 0) return;
  engine::AudioEngine::instance().stopEffect(m_nSprayEffectId);
  m_nSprayEffectId = 0;
}

void CGameTouchInput::EndSpray() {
  // Its clock waits for the next touch and its hiss stops with the finger.
  CPowerUpManager::GetManager()->SetDelayedStart(ePowerUpSpray, true);
  StopSpraySound();
}

void CGameTouchInput::Began(const engine::Vec2& location, bool bInPlay) {
  m_fTouchTime = 0;
  // Both points are stored even when play is not running, so a later move never measures from the
  // previous touch.
  m_ptTouchStart = ToScreenDown(location);
  m_ptLastTouch = ScreenDownToDesign(m_ptTouchStart);
  if (!bInPlay) return;
  if (IsZibbleItemActive(kItemSpray)) {
    // The spray's seconds run only while a finger is down.
    StopSpraySound();
    // The low random bit picks one of two neighbouring sounds. The old loop is stopped first
    // because its id is overwritten here and could not be stopped afterwards.
    m_nSprayEffectId = PlaySoundEffect(kSoundBugSpray1 + static_cast<int>(MobRand() & 1), true);
    StartZibbleItemClock(kItemSpray);
  }
  // The first stroke of a touch always sounds.
  if (IsInPlayfield(m_ptTouchStart) && IsZibbleItemActive(kItemKnife)) m_fLastSlashAngle = 720;
}

void CGameTouchInput::Moved(const engine::Vec2& location) {
  const engine::Vec2 screenDown = ToScreenDown(location);
  m_ptLastMove = screenDown;
  const engine::Vec2 point = ScreenDownToDesign(screenDown);
  // The distance runs from the last accepted point, not from the last move, so small steps add up:
  // three moves of 50 units in a line give 50, 100 and 150, and the third makes the segment.
  const engine::Vec2 delta = point - m_ptLastTouch;
  const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
  if (IsZibbleItemActive(kItemKnife)) {
    if (length >= kSegmentLength || m_fTouchTime >= kKnifeSampleSeconds) KnifeSegment(point, length, delta);
  } else if (IsZibbleItemActive(kItemSpray)) {
    if (length >= kSegmentLength || m_fTouchTime >= kSpraySampleSeconds) SpraySegment(point);
  }
}

void CGameTouchInput::KnifeSegment(const engine::Vec2& point, float fLength, const engine::Vec2& delta) {
  // atan2 gives -180 to 180 degrees, so the angle lies between 90 and 450; a stroke to the right
  // is 270. The 720 set in Began is at least 270 away from that range, which is why the first
  // segment passes the sound test below.
  const float angle = std::atan2(delta.y, delta.x) * 180.0f / kPi + 270.0f;
  CDecalManager::GetManager()->AddToQueue(eDecalKnifeSlash, DesignToEngine(point), engine::Vec2(0, 0),
                                          fLength / 48.0f, angle);
  engine::Vec2 from = m_ptLastTouch;
  engine::Vec2 to = point;
  CZibbleManager::GetManager()->DamageWithinLineSegment(from, to);
  // The comparison is with the last angle that sounded, so a gradual curve still sounds in time:
  // after 270, a segment at 330 is silent and one at 395 plays, being 125 degrees on.
  if (std::fabs(angle - m_fLastSlashAngle) > kSlashSoundTurn) {
    PlaySoundEffect(kSoundKnifeSlash1 + static_cast<int>(MobRand() % kNumKnifeSlashSounds));
    m_fLastSlashAngle = angle;
  }
  m_ptLastTouch = point;
  m_fTouchTime = 0;
}

void CGameTouchInput::SpraySegment(const engine::Vec2& point) {
  CDecalManager::GetManager()->AddToQueue(eDecalBugSpray, DesignToEngine(point), m_ptLastTouch, 2.0f, 0.0f);
  engine::Vec2 from = m_ptLastTouch;
  engine::Vec2 to = point;
  CZibbleManager::GetManager()->DamageWithinLineSegment(from, to);
  // Moved on only after the decal and the damage have used the old point as the start of this
  // segment.
  m_ptLastTouch = point;
  m_fTouchTime = 0;
}

void CGameTouchInput::Ended(const engine::Vec2& location) {
  engine::Vec2 screenDown = ToScreenDown(location);
  const bool bInPlayfield = IsInPlayfield(screenDown);
  // The playfield test comes first, so a lift over the dash leaves no print, sound or shake. The
  // result is kept because the count below may use up the item, and its last blow must still hit
  // as a blow.
  const bool bStrike = bInPlayfield && Strike(location, screenDown);
  // Without a blow the spray may be in hand: the finger is up wherever it was
  // lifted (over the top bar too), so the spray ends.
  if (!bStrike) EndSpray();
  if (!bInPlayfield) return;
  // A mallet's or shoe's blow is counted.
  CPowerUpManager* items = CPowerUpManager::GetManager();
  items->updateCount();
  CZibbleManager* zibbles = CZibbleManager::GetManager();
  if (bStrike) {
    const float scale = CalcScaleBasedOnScaledY(static_cast<int>(screenDown.y));
    // Adding 0.5 before the cast rounds to the nearest unit: a radius of 100 at scale 0.756 gives
    // 76.
    const int radius = static_cast<int>(static_cast<float>(GetZibbleTouchRadius()) * scale + 0.5f);
    zibbles->DamageWithinRadius(screenDown, radius);
  } else {
    zibbles->Collide(screenDown);
  }
}

bool CGameTouchInput::Strike(const engine::Vec2& location, const engine::Vec2& screenDown) {
  const bool bMallet = IsZibbleItemActive(kItemMallet);
  if (!bMallet && !IsZibbleItemActive(kItemShoe)) return false;
  // The print is sized by the height on the screen, from the same scale as the damage radius in
  // Ended. The decal itself takes the unflipped engine location.
  const float size = 2.0f * CalcScaleBasedOnScaledY(static_cast<int>(screenDown.y));
  if (bMallet) {
    CDecalManager::GetManager()->AddToQueue(eDecalMallet, location, engine::Vec2(0, 0), size, 0.0f);
    PlaySoundEffect(kSoundHammerHit1 + static_cast<int>(MobRand() % kNumHammerHitSounds));
    AddBlowShake(kMalletShake);
  } else {
    CDecalManager::GetManager()->AddToQueue(eDecalShoe, location, engine::Vec2(0, 0), size, 0.0f);
    PlaySoundEffect(kSoundShoeHit);
    AddBlowShake(kShoeShake);
  }
  return true;
}
