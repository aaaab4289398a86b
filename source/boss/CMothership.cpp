/*
 * Runs the boss ship as a state machine: it arrives, fights with three doors that drop saucers and
 * a gun that fires shots, and explodes. The stage lives in the global g_nMothershipStage, which
 * update feeds to the stage table; each stage handler ends in UpdateMothership, which places the
 * picture, ends a gun flash and switches to the explosion once the doors and the gun are wrecked.
 * Taps and DoDamage both go through HitPart, where CanHitPart decides whether a part is open to
 * damage. Positions are design units with y growing downwards, and ScreenPoint turns them into
 * pixels.
 */
#include "boss/CMothership.h"

#include <algorithm>
#include <cmath>

#include "items/CPowerUpManager.h"
#include "play/CZibble.h"
#include "play/CZibbleManager.h"
#include "globals/Globals.h"
#include "boss/MothershipHitAreas.h"
#include "sound/SoundTable.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobRandom.h"

using namespace ZidOda;

namespace {

// Caps a slow frame at a thirtieth of a second, so the ship moves at most about 12.8 units (384 /
// 30) per update.
constexpr float kMaxTick = 0.0333333f;
constexpr float kBlinkSeconds = 0.1333333f;

// Arrival: from the portal's height down to the battle line, growing to full size.
constexpr float kArriveSeconds = 2.0f;
constexpr float kArriveFromY = 237;
// Start height plus distance must equal kBattleY (237 + 199 = 436), or the ship would jump when
// the arrival ends.
constexpr float kArriveDistance = 199;
constexpr float kBattleY = 436;
constexpr float kArriveScale = 0.5f;

constexpr float kSpeed = 384;  // design units per second, sideways
constexpr float kFieldWidth = 768;
constexpr float kPreferRightBelowX = 256;
constexpr float kPreferLeftAboveX = 512;

constexpr float kDoorOpenSeconds = 1.2f;
constexpr float kSpawnSeconds = 0.4f;
constexpr float kAimSeconds = 1.8f;
constexpr float kExplodeSeconds = 2.0f;

constexpr int kSaucerZ = 500;
constexpr int kShotZ = 1000;

constexpr int kDoorLeft = 0, kDoorMiddle = 1, kDoorRight = 2;

int Round(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

// Closed time of the doors between two openings: 1.2 to 2.4 s.
float DoorClosedSeconds() { return static_cast<float>(MobRandom(101)) * 1.2f / 100.0f + 1.2f; }
// Closed time of the gun: 3 to 6 s.
float GunClosedSeconds() { return static_cast<float>(MobRandom(101)) * 3.0f / 100.0f + 3.0f; }

}  // namespace

// Returns null when the pictures cannot be created, before any scene is made. The ship goes in
// under kTag, the tag CGameBoss uses to find it.
engine::Scene* CMothership::scene() {
  CMothership* ship = create();
  if (!ship) return nullptr;
  engine::Scene* scene = engine::Scene::create();
  if (scene) scene->addChild(ship, 0, kTag);
  return scene;
}

CMothership* CMothership::create() { return engine::makeAutoreleased<CMothership>(); }

CMothership::CMothership() = default;

CMothership::~CMothership() = default;

bool CMothership::init() {
  if (!engine::Layer::init()) return false;
  setTag(kTag);
  if (!m_Pictures.Create(this)) {
    // Never shown, so no deactivation will drop the frames it may have loaded.
    CMothershipPictures::RemoveFrames();
    return false;
  }
  setTouchPriority(engine::TouchDispatcher::kLayerPriority);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

void CMothership::onActivate() {
  engine::Layer::onActivate();
  scheduleUpdate();
}

void CMothership::onDeactivate() {
  unscheduleUpdate();
  CMothershipPictures::RemoveFrames();
  engine::Director::get().purgeCaches();
  engine::Layer::onDeactivate();
}

// --- stages --------------------------------------------------------------------------

const StateTable<CMothership> CMothership::s_Stages(
    "CMothership", {kStageArriveEnter, kStageExplode},
    {
        {kStageArriveEnter, &CMothership::OnStateArriveEnter},
        {kStageArrive, &CMothership::OnStateArrive},
        {kStageWait, nullptr},
        {kStageBattle, &CMothership::OnStateBattle},
        {kStageExplodeEnter, &CMothership::OnStateExplodeEnter},
        {kStageExplode, &CMothership::OnStateExplode},
    });

void CMothership::update(float dt) {
  // The pause stops every timer and movement here, so doors, gun and arrival go on from where they
  // were.
  if (m_bPaused) return;
  dt = std::min(dt, kMaxTick);
  m_fBlinkTimer += dt;
  // Unknown stages (any above INT_MAX too) wait.
  s_Stages.Run(*this, static_cast<int>(g_nMothershipStage), dt);
}

void CMothership::OnStateArriveEnter(float /*dt*/) {
  m_fTimer = 0;
  m_fBlinkTimer = 0;
  m_fScale = kArriveScale;
  m_bLightsOn = true;
  m_Pictures.ShowLights(true);
  m_Pictures.ShowBase();
  for (int door = 0; door < kDoors; ++door) m_Pictures.ShowDoor(door, m_nDoorState[door], true);
  g_nMothershipStage = kStageArrive;
  UpdateMothership();
}

void CMothership::OnStateArrive(float dt) {
  Blink();
  m_fTimer += dt;
  if (m_fTimer <= kArriveSeconds) {
    // h runs from 0 to 1; after 1 s it is 0.5, which gives y = 100 + 237 = 337 and a scale of 0.25
    // + 0.5 = 0.75.
    const float h = m_fTimer / kArriveSeconds;
    m_ptPos.y = static_cast<float>(static_cast<int>(h * kArriveDistance + 0.5f)) + kArriveFromY;
    m_fScale = h / 2 + kArriveScale;
  } else {
    m_ptPos.y = kBattleY;
    m_fScale = 1;
    m_Pictures.ShowDoor(kDoorMiddle, m_nDoorState[kDoorMiddle], true);
    m_nGunPhase = kGunClosed;
    m_fVelX = -kSpeed;
    m_fGunTimer = GunClosedSeconds();
    m_nDoorPhase = kDoorsClosed;
    m_fDoorTimer = DoorClosedSeconds();
    g_nMothershipStage = kStageBattle;
  }
  UpdateMothership();
}

void CMothership::OnStateBattle(float dt) {
  Blink();
  // Moves first, so that a saucer or shot made in this frame starts from the ship's new position.
  MoveSideways(dt);
  UpdateDoors(dt);
  UpdateGun(dt);
  UpdateMothership();
}

void CMothership::OnStateExplodeEnter(float /*dt*/) {
  m_fVelX = 0;
  m_Pictures.PlaceExplosion(ScreenPoint());
  m_Pictures.Play(CMothershipPictures::eSheetExplosion, eAnimPlayOnce);
  m_fTimer = 0;
  g_nMothershipStage = kStageExplode;
  UpdateMothership();
}

void CMothership::OnStateExplode(float dt) {
  if (m_Pictures.IsVisible(CMothershipPictures::eSheetExplosion) &&
      m_Pictures.IsAtLastFrame(CMothershipPictures::eSheetExplosion))
    m_Pictures.Stop(CMothershipPictures::eSheetExplosion, true);
  m_fTimer += dt;
  if (m_fTimer >= kExplodeSeconds) m_bDone = true;
  UpdateMothership();
}

void CMothership::Blink() {
  if (m_fBlinkTimer < kBlinkSeconds) return;
  m_bLightsOn = !m_bLightsOn;
  m_Pictures.ShowLights(m_bLightsOn);
  m_fBlinkTimer = 0;
}

void CMothership::MoveSideways(float dt) {
  m_ptPos.x += dt * m_fVelX;
  // Each edge sets the direction itself rather than negating the speed. A full crossing takes 768
  // / 384 = 2 s.
  if (m_ptPos.x < 0) {
    m_ptPos.x = 0;
    m_fVelX = kSpeed;
  } else if (m_ptPos.x > kFieldWidth) {
    m_ptPos.x = kFieldWidth;
    m_fVelX = -kSpeed;
  }
}

// --- doors and saucers ---------------------------------------------------------------

void CMothership::UpdateDoors(float dt) {
  switch (m_nDoorPhase) {
    case kDoorsClosed:
      // m_fDoorTimer counts the closed time in this phase and the open time in the next.
      m_fDoorTimer -= dt;
      if (m_fDoorTimer <= 0) OpenDoor();
      break;
    case kDoorOpen:
      m_fSpawnTimer -= dt;
      m_fDoorTimer -= dt;
      // Checked before the closing below. With 0.4 s between drops in 1.2 s, an opening makes two
      // drops, and a third only if it falls due in the very frame the door closes, since each
      // reset discards the overshoot.
      if (m_fSpawnTimer <= 0) {
        DropSaucer();
        m_fSpawnTimer = kSpawnSeconds;
      }
      if (m_fDoorTimer <= 0) CloseDoor();
      break;
    default:
      break;  // no door left
  }
}

void CMothership::OpenDoor() {
  const int door = ChooseDoorPortal();
  if (door < 0) {
    m_nDoorPhase = kNoDoorLeft;
    return;
  }
  m_nOpenDoor = door;
  m_fSpawnTimer = kSpawnSeconds;
  m_fDoorTimer = kDoorOpenSeconds;
  m_nDoorPhase = kDoorOpen;
  m_Pictures.ShowDoor(door, m_nDoorState[door], false);
  m_Pictures.OpenPortal(door);
}

void CMothership::CloseDoor() {
  m_Pictures.ClosePortal(m_nOpenDoor);
  m_Pictures.ShowDoor(m_nOpenDoor, GetDoorState(m_nOpenDoor), true);
  m_fDoorTimer = DoorClosedSeconds();
  m_nDoorPhase = kDoorsClosed;
}

void CMothership::DropSaucer() {
  engine::Vec2 at = m_ptPos;
  switch (m_nOpenDoor) {
    case kDoorMiddle:
      at.y += 90;
      break;
    case kDoorRight:
      // Drops 300 to 315 units beside the ship but inside the field: from x = 500 the sum is at
      // least 800 and is held at 742.
      at.x = std::min(at.x + 300 + static_cast<float>(MobRand() & 15), 742.0f);
      at.y += 54 + static_cast<float>(MobRand() & 31);
      break;
    default:
      at.x = std::max(at.x - 300 - static_cast<float>(MobRand() & 15), 26.0f);
      at.y += 54 + static_cast<float>(MobRand() & 31);
      break;
  }
  // A full zibble list skips this saucer; only saucers that exist are waited for.
  CZibble* saucer = CZibbleManager::GetManager()->CreateZibble(eZibbleSaucer, 0);
  if (!saucer) return;
  g_nTotalZibbles += 1;
  saucer->InitSaucer(at);
  addChild(saucer, kSaucerZ);
}

int CMothership::ChooseDoorPortal() const {
  int preferred = kDoorMiddle;
  // Near an edge the door towards the field's middle is preferred, where a saucer has room.
  if (m_ptPos.x < kPreferRightBelowX) preferred = kDoorRight;
  else if (m_ptPos.x > kPreferLeftAboveX) preferred = kDoorLeft;
  for (int i = 0; i < kDoors; ++i) {
    // Wraps round the door numbers: from the right door the order is 2, 0, 1.
    const int door = (preferred + i) % kDoors;
    if (m_nDoorState[door] < kDestroyedState) return door;
  }
  return -1;
}

// --- gun and shots ---------------------------------------------------------------------

void CMothership::UpdateGun(float dt) {
  using Pictures = CMothershipPictures;
  // One round goes closed, opening, aiming, shooting, closing. One to three shots are fired per
  // round, each after 1.8 s of aiming, and aiming is the only phase in which the gun can be hit.
  switch (m_nGunPhase) {
    case kGunClosed:
      m_fGunTimer -= dt;
      if (m_fGunTimer > 0) break;
      m_Pictures.Play(Pictures::eSheetGunOpening, eAnimPlayOnce);
      m_nShotsLeft = 1 + static_cast<int>(MobRand() % 3);
      m_nGunPhase = kGunOpening;
      break;
    case kGunOpening:
      if (!m_Pictures.IsAtLastFrame(Pictures::eSheetGunOpening)) break;
      m_Pictures.Stop(Pictures::eSheetGunOpening, true);
      m_Pictures.Show(Pictures::eSheetGunShooting);
      m_fGunTimer = kAimSeconds;
      m_nGunPhase = kGunAiming;
      break;
    case kGunAiming:
      m_fGunTimer -= dt;
      if (m_fGunTimer > 0) break;
      m_Pictures.Play(Pictures::eSheetGunShooting, eAnimPlayOnce);
      FireLaserShot();
      m_nGunPhase = kGunShooting;
      break;
    case kGunShooting:
      if (!m_Pictures.IsAtLastFrame(Pictures::eSheetGunShooting)) break;
      m_Pictures.Stop(Pictures::eSheetGunShooting, false);
      if (--m_nShotsLeft > 0) {
        m_fGunTimer = kAimSeconds;
        m_nGunPhase = kGunAiming;
        break;
      }
      m_Pictures.Stop(Pictures::eSheetGunShooting, true);
      m_Pictures.Play(Pictures::eSheetGunOpening, eAnimPlayReverseOnce);
      m_nGunPhase = kGunClosing;
      break;
    case kGunClosing:
      if (!m_Pictures.IsAtFirstFrame(Pictures::eSheetGunOpening)) break;
      m_Pictures.Stop(Pictures::eSheetGunOpening, true);
      m_fGunTimer = GunClosedSeconds();
      m_nGunPhase = kGunClosed;
      break;
    default:
      break;  // flashing (UpdateMothership ends it) or destroyed
  }
}

void CMothership::FireLaserShot() {
  // Starts 157 units higher on the screen than the ship's position, as y grows downwards.
  const engine::Vec2 from(std::clamp(m_ptPos.x, 10.0f, 758.0f), m_ptPos.y - 157);
  // Shots never count towards the level's end; a full list only skips this one.
  CZibble* shot = CZibbleManager::GetManager()->CreateZibble(eZibbleLaserShot, 0);
  if (!shot) return;
  shot->InitLaserShot(from);
  addChild(shot, kShotZ);
}

// --- damage ------------------------------------------------------------------------------

void CMothership::SetHitsToDamagePart(int n) {
  // At least one hit per picture, so a part always has hits to take.
  m_nHitsPerState = std::max(n, 1);
  m_nMaxHits = 3 * m_nHitsPerState;
}

// Each part still has to pass CanHitPart: an open door, a destroyed part or a gun that is not
// aiming takes nothing.
void CMothership::DoDamage(int n) {
  for (int part = 0; part < CMothershipPictures::kParts; ++part) HitPart(part, n);
}

bool CMothership::HitPart(int part, int n) {
  return part == kGunPart ? HitGun(n) : HitDoor(part, n);
}

bool CMothership::CanHitPart(int part) const {
  if (part == kGunPart) return m_nGunPhase == kGunAiming && m_nGunHits < m_nMaxHits;
  if (part < 0 || part >= kDoors || m_nDoorState[part] >= kDestroyedState) return false;
  // An open door cannot be hit, so its state does not change between OpenDoor hiding its picture
  // and CloseDoor showing it again.
  return !(m_nDoorPhase == kDoorOpen && m_nOpenDoor == part);
}

bool CMothership::HitDoor(int door, int n) {
  if (!CanHitPart(door)) return false;
  // With 4 hits per picture, a blow of 3 on a door that has 3 hits gives 6, and 6 / 4 is state 1.
  m_nDoorHits[door] = std::min(m_nDoorHits[door] + n, m_nMaxHits);
  // The picture follows the hits, however many steps one blow crosses.
  const int state = std::min(m_nDoorHits[door] / m_nHitsPerState, kDestroyedState);
  if (state != m_nDoorState[door]) {
    m_Pictures.ShowDoor(door, m_nDoorState[door], false);
    m_nDoorState[door] = state;
    m_Pictures.ShowDoor(door, state, true);
  }
  m_Pictures.PopSpark(door);
  if (m_nDoorHits[door] >= m_nMaxHits) m_Pictures.LightFire(door);
  return true;
}

bool CMothership::HitGun(int n) {
  if (!CanHitPart(kGunPart)) return false;
  const int before = m_nGunHits / m_nHitsPerState;
  m_nGunHits = std::min(m_nGunHits + n, m_nMaxHits);
  // Only a blow that crosses a picture step flashes: at 4 hits per step, going from 3 to 4 does
  // and from 4 to 6 does not.
  if (m_nGunHits / m_nHitsPerState != before) {
    m_Pictures.FlashGunDamage();
    // Leaves the aiming phase, so further hits are refused until the flash ends. The shot count
    // and the aim timer keep their values meanwhile.
    m_nGunPhase = kGunFlashing;
  }
  m_Pictures.PopSpark(kGunPart);
  if (m_nGunHits >= m_nMaxHits) {
    // Overrides the flashing phase at once; when the flash has finished, UpdateMothership stops
    // both gun pictures.
    m_nGunPhase = kGunDestroyed;
    m_Pictures.LightFire(kGunPart);
  }
  return true;
}

// Rounds to whole pixels, then turns y to grow upwards: with a scale of 1 and a height of 1024, y
// = 436 becomes 588.
engine::Vec2 CMothership::ScreenPoint() const {
  return {static_cast<float>(Round(m_ptPos.x * g_fPosScaleX)),
          static_cast<float>(g_nHeight - Round(m_ptPos.y * g_fPosScaleY))};
}

bool CMothership::IsWrecked() const {
  for (int hits : m_nDoorHits) {
    if (hits < m_nMaxHits) return false;
  }
  return m_nGunHits >= m_nMaxHits;
}

void CMothership::UpdateMothership() {
  m_Pictures.PlaceBase(ScreenPoint(), m_fScale * g_fContentScaleX);
  m_Pictures.HideFinishedSparks();
  if (m_Pictures.EndFinishedGunFlash()) {
    if (m_nGunHits >= m_nMaxHits) {
      m_nGunPhase = kGunDestroyed;
      m_Pictures.Stop(CMothershipPictures::eSheetGunOpening, true);
      m_Pictures.Stop(CMothershipPictures::eSheetGunShooting, true);
    } else {
      m_nGunPhase = kGunAiming;
    }
  }
  // Without the two stage tests a wrecked ship would enter the explosion again and again, its
  // timer would restart each time and the battle would never end.
  if (g_nMothershipStage != kStageExplodeEnter && g_nMothershipStage != kStageExplode && IsWrecked())
    g_nMothershipStage = kStageExplodeEnter;
}

// --- touch -------------------------------------------------------------------------------

int CMothership::TapStrength() {
  const CPowerUpManager* items = CPowerUpManager::GetManager();
  // The mallet is asked first, so with both items active a tap counts 2, not 3.
  if (items->IsPowerUpActive(ePowerUpMallet)) return 2;
  if (items->IsPowerUpActive(ePowerUpShoe)) return 3;
  return 1;
}

bool CMothership::onTouchBegan(engine::Touch* touch) {
  if (!touch || m_bPaused || g_nMothershipStage != kStageBattle) return false;
  const engine::Vec2 at = touch->getLocation();
  // Touches have y growing upwards; it is flipped here to match m_ptPos.
  const engine::Vec2 down(at.x, static_cast<float>(g_nHeight) - at.y);
  const eMothershipPart part = FindMothershipPart(down, m_ptPos);
  if (part == eMothershipNone) return false;
  if (part == eMothershipHull) {
    PlaySoundEffect(kSoundMothershipRicochet);
    return false;
  }
  // A door or gun that refuses the hit ricochets like the hull, yet the touch is claimed and the
  // item count updated.
  PlaySoundEffect(HitPart(part, TapStrength()) ? kSoundMothershipHit : kSoundMothershipRicochet);
  CPowerUpManager::GetManager()->updateCount();  // a mallet's or shoe's blow
  return true;
}

// --- look-ups --------------------------------------------------------------------------

int CMothership::GetDoorState(int door) const { return door >= 0 && door < kDoors ? m_nDoorState[door] : 0; }

// A number outside the doors gives 0, the same as an undamaged door.
int CMothership::GetDoorHits(int door) const { return door >= 0 && door < kDoors ? m_nDoorHits[door] : 0; }
