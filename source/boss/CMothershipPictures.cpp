/*
 * Builds the sprites and animations of the ship and switches them by showing, hiding, playing and
 * placing pictures that already exist. Create has to succeed first: it makes the base, hangs the
 * doors, sparks and gun on it, puts the explosion on the ship itself and finally prepares the
 * reusable effects. After that the owner calls the show, play and place methods, which go through
 * range-checked look-ups that give null for a bad index or a picture not made. Spark pops and the
 * gun flash run by themselves, but their pictures stay visible until HideFinishedSparks or
 * EndFinishedGunFlash is called after they end.
 */
#include "boss/CMothershipPictures.h"

#include <cstdio>

#include "engine/DelayTime.h"
#include "engine/FadeTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/SpriteFrameCache.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/CMobSpriteSheet.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobLayout.h"

using namespace ZidOda;

namespace {

constexpr size_t kPathSize = 512;

// The base and the explosion are both children of the ship, so 102 and 200 are compared with each
// other. The three values between them order the children of the base among themselves.
constexpr int kBaseZ = 102;
constexpr int kPartZ = 103;
constexpr int kGunDamagedZ = 104;
constexpr int kEffectZ = 110;
constexpr int kExplosionZ = 200;

constexpr float kSparkScale = 1.5f;
constexpr float kSparkSeconds = 0.2f;
constexpr float kFlashHoldSeconds = 1.0f;
constexpr float kFlashFadeSeconds = 1.0f;
constexpr float kExplosionScale = 2.0f;

// Indexed by door state and pasted into the frame name, so the order must match the state numbers:
// door 0 in state 3 gives mothership_door1_damaged3.png.
const char* const kDoorStateNames[CMothershipPictures::kDoorPictures] = {"closed", "damaged1", "damaged2",
                                                                          "damaged3"};
const char* const kDoorPortals[CMothershipPictures::kDoors] = {
    "mothership_door1_portal.plist", "mothership_door2_portal.plist", "mothership_door3_portal.plist"};
constexpr const char* kFire = "mothership_fire.plist";

// Lower-left corners of the doors (their pictures, portals and fires), and the
// centres of the sparks, in the base picture's pixels (y up).
const engine::Vec2 kDoorCorners[CMothershipPictures::kDoors] = {{54, 202}, {268, 166}, {484, 202}};
const engine::Vec2 kSparkCentres[CMothershipPictures::kParts] = {{180, 276}, {400, 242}, {618, 276}, {400, 438}};
// The opening, shooting and damaged pictures of the gun share this corner, so they cover one
// another.
const engine::Vec2 kGunCorner{344, 355};
const engine::Vec2 kGunFireCorner{272, 355};

// Taking the array by reference keeps its size, so sizeof(out) is 512 here and not the size of a
// pointer.
void ShipAtlasPath(char (&out)[kPathSize]) {
  std::snprintf(out, sizeof(out), "%s/mothership.plist", g_szAppSheetResDir);
}

void SetVisible(engine::Node* node, bool bVisible) {
  if (node) node->setVisible(bVisible);
}

// Hidden, placed in its parent's space and added; false for a picture not made.
bool AddHidden(engine::Node* parent, engine::Node* picture, const engine::Vec2& at, const engine::Vec2& anchor,
               int z) {
  // Only the picture is checked, not the parent. For parts the parent is m_pBase, which is why
  // CreateBase must have succeeded before them.
  if (!picture) return false;
  picture->setVisible(false);
  picture->setAnchorPoint(anchor);
  picture->setPosition(at);
  parent->addChild(picture, z);
  return true;
}

const engine::Vec2 kLowerLeft{0, 0};
const engine::Vec2 kCentre{0.5f, 0.5f};

// An animation with frames, or null.
CMobSpriteSheet* CreateSheet(const char* name) {
  CMobSpriteSheet* sheet = CreateAnimation(name, false);
  return sheet && !sheet->getFrames().empty() ? sheet : nullptr;
}

void PlayLoop(CMobSpriteSheet* sheet) {
  if (!sheet) return;
  sheet->setVisible(true);
  sheet->play(eAnimPlayLoop, CMothershipPictures::kAnimFps, -1);
}

void StopAndHide(CMobSpriteSheet* sheet) {
  if (!sheet) return;
  sheet->stop();
  sheet->setVisible(false);
}

bool IsIndex(int i, int count) { return i >= 0 && i < count; }

// An empty slot counts as not finished, so the polling methods pass over parts with no effect
// running.
bool IsFinished(const engine::Action* effect) { return effect && effect->isDone(); }

// Keeps a running effect until its owner drops it.
engine::Action* Hold(engine::Action* effect) {
  // Pairs with the release in DropEffect; every slot holds its own reference, including when two
  // slots point to the same action.
  if (effect) effect->retain();
  return effect;
}

}  // namespace

CMothershipPictures::~CMothershipPictures() {
  for (engine::Action*& pop : m_pSparkPops) DropEffect(pop);
  DropEffect(m_pGunFlash);
  for (engine::Action*& effect : m_pSparkEffects) DropEffect(effect);
  DropEffect(m_pGunFlashEffect);
}

// Stops the effect if it is still running, gives back the reference taken by Hold and clears the
// caller's slot, so a second call does nothing. The stop comes before the release, while our
// reference still keeps the action alive.
void CMothershipPictures::DropEffect(engine::Action*& effect) {
  if (!effect) return;
  if (engine::Node* target = effect->getTarget(); target && !effect->isDone()) target->stopAction(effect);
  effect->release();
  effect = nullptr;
}

// --- building -----------------------------------------------------------------------

bool CMothershipPictures::Create(engine::Node* ship) {
  // The order matters: CreateBase makes the parent of the parts and loads the atlas from which the
  // doors, sparks and gun take their frames. The chain ends at the first failure, and the effects
  // are then not made.
  if (!ship || !CreateBase(ship) || !CreateDoors() || !CreateSparks() || !CreateGun() || !CreateExplosion(ship))
    return false;
  CreateEffects();
  return true;
}

void CMothershipPictures::CreateEffects() {
  // One effect per part, because an action has a single target and several sparks can be growing
  // at once. The slots are overwritten without a release, so this is meant to run once per object.
  for (engine::Action*& effect : m_pSparkEffects) effect = Hold(engine::ScaleTo::create(kSparkSeconds, kSparkScale));
  m_pGunFlashEffect = Hold(engine::Sequence::create(
      {engine::DelayTime::create(kFlashHoldSeconds), engine::FadeTo::create(kFlashFadeSeconds, 0)}));
}

void CMothershipPictures::RemoveFrames() {
  char path[kPathSize];
  ShipAtlasPath(path);
  engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(path);
}

bool CMothershipPictures::CreateBase(engine::Node* ship) {
  char path[kPathSize];
  std::snprintf(path, sizeof(path), "%s/mothership_base1.png", g_szAppImageResDir);
  m_pBase = CMobSprite::create(path);
  if (!m_pBase) return false;
  m_pBase->setVisible(false);
  ship->addChild(m_pBase, kBaseZ);

  std::snprintf(path, sizeof(path), "%s/mothership_base3.png", g_szAppImageResDir);
  m_pLights = CMobSprite::create(path);
  if (!AddHidden(m_pBase, m_pLights, engine::Vec2(0, 0), kLowerLeft, kPartZ)) return false;

  // The buffer can be reused because both pictures are already made. Base and lights come from
  // image files of their own; the atlas is needed only by what is built next.
  ShipAtlasPath(path);
  return engine::SpriteFrameCache::instance().addSpriteFramesWithFile(path);
}

bool CMothershipPictures::CreateDoors() {
  char name[kPathSize];
  for (int door = 0; door < kDoors; ++door) {
    for (int state = 0; state < kDoorPictures; ++state) {
      // Doors count from 0 in code but from 1 in the frame names.
      std::snprintf(name, sizeof(name), "mothership_door%d_%s.png", door + 1, kDoorStateNames[state]);
      m_pDoorPictures[door][state] = CMobSprite::createWithSpriteFrameName(name);
      if (!AddHidden(m_pBase, m_pDoorPictures[door][state], kDoorCorners[door], kLowerLeft, kPartZ)) return false;
    }
    m_pDoorPortals[door] = CreateSheet(kDoorPortals[door]);
    if (!AddHidden(m_pBase, m_pDoorPortals[door], kDoorCorners[door], kLowerLeft, kPartZ)) return false;
    m_pFires[door] = CreateSheet(kFire);
    if (!AddHidden(m_pBase, m_pFires[door], kDoorCorners[door], kLowerLeft, kEffectZ)) return false;
  }
  return true;
}

bool CMothershipPictures::CreateSparks() {
  for (int part = 0; part < kParts; ++part) {
    m_pSparks[part] = CMobSprite::createWithSpriteFrameName("mothership_sparks.png");
    // Anchored at its centre so that the spark grows evenly around the point instead of away from
    // a corner.
    if (!AddHidden(m_pBase, m_pSparks[part], kSparkCentres[part], kCentre, kEffectZ)) return false;
  }
  return true;
}

bool CMothershipPictures::CreateGun() {
  m_pSheets[eSheetGunOpening] = CreateSheet("mothership_gun_open.plist");
  if (!AddHidden(m_pBase, m_pSheets[eSheetGunOpening], kGunCorner, kLowerLeft, kPartZ)) return false;
  m_pSheets[eSheetGunShooting] = CreateSheet("mothership_gun_shoot.plist");
  if (!AddHidden(m_pBase, m_pSheets[eSheetGunShooting], kGunCorner, kLowerLeft, kPartZ)) return false;
  m_pGunDamaged = CMobSprite::createWithSpriteFrameName("mothership_gun_damaged.png");
  // One step above the gun animations, so the flash covers them, yet below the fire.
  if (!AddHidden(m_pBase, m_pGunDamaged, kGunCorner, kLowerLeft, kGunDamagedZ)) return false;
  m_pFires[kGunPart] = CreateSheet(kFire);
  // The fire has its own corner, 72 pixels left of the gun's (272 against 344).
  return AddHidden(m_pBase, m_pFires[kGunPart], kGunFireCorner, kLowerLeft, kEffectZ);
}

bool CMothershipPictures::CreateExplosion(engine::Node* ship) {
  // In the ship itself, so it does not scale with the base.
  m_pSheets[eSheetExplosion] = CreateSheet("powerup_firecracker_blast.plist");
  if (!AddHidden(ship, m_pSheets[eSheetExplosion], engine::Vec2(0, 0), kCentre, kExplosionZ)) return false;
  // The base's scale does not reach this picture, so the screen's content scale is applied here: a
  // content scale of 0.5 gives 2.0 * 0.5 = 1.0.
  m_pSheets[eSheetExplosion]->setScale(kExplosionScale * g_fContentScaleX);
  return true;
}

// --- base, doors ----------------------------------------------------------------------

void CMothershipPictures::PlaceBase(const engine::Vec2& at, float scale) {
  if (!m_pBase) return;
  m_pBase->setPosition(at);
  m_pBase->setScale(scale);
}

void CMothershipPictures::ShowBase() { SetVisible(m_pBase, true); }

void CMothershipPictures::ShowLights(bool bOn) { SetVisible(m_pLights, bOn); }

void CMothershipPictures::ShowDoor(int door, int state, bool bShow) { SetVisible(GetDoorPicture(door, state), bShow); }

void CMothershipPictures::OpenPortal(int door) { PlayLoop(GetDoorPortal(door)); }

void CMothershipPictures::ClosePortal(int door) { StopAndHide(GetDoorPortal(door)); }

// --- effects ------------------------------------------------------------------------

void CMothershipPictures::PopSpark(int part) {
  // The look-up also guards the array accesses below, since it gives null for a part outside 0 to
  // 3.
  CMobSprite* spark = GetSpark(part);
  if (!spark) return;
  // The same effect object is run again at every hit, so a pop still in progress has to be stopped
  // before it restarts.
  DropEffect(m_pSparkPops[part]);
  spark->setVisible(true);
  // ScaleTo starts from the current scale. Without this reset a second pop would start at the 1.5
  // left by the first and show no growth.
  spark->setScale(0);
  // Held so that isDone can still be asked after the effect has run out.
  m_pSparkPops[part] = Hold(spark->runAction(m_pSparkEffects[part]));
}

void CMothershipPictures::HideFinishedSparks() {
  for (int part = 0; part < kParts; ++part) {
    if (!IsFinished(m_pSparkPops[part])) continue;
    DropEffect(m_pSparkPops[part]);
    SetVisible(m_pSparks[part], false);
  }
}

void CMothershipPictures::LightFire(int part) { PlayLoop(GetFire(part)); }

void CMothershipPictures::FlashGunDamage() {
  if (!m_pGunDamaged) return;
  // A hit during a flash starts the full two seconds again.
  DropEffect(m_pGunFlash);
  m_pGunDamaged->setVisible(true);
  // An earlier fade leaves the opacity at 0, which would keep the picture unseen even when
  // visible.
  m_pGunDamaged->setOpacity(255);
  m_pGunFlash = Hold(m_pGunDamaged->runAction(m_pGunFlashEffect));
}

bool CMothershipPictures::EndFinishedGunFlash() {
  if (!IsFinished(m_pGunFlash)) return false;
  // Clearing the slot is what makes the next call return false until another flash starts.
  DropEffect(m_pGunFlash);
  SetVisible(m_pGunDamaged, false);
  return true;
}

// --- gun and explosion ------------------------------------------------------------------

void CMothershipPictures::Play(eSheet sheet, eMobSpriteAnimPlay mode) {
  CMobSpriteSheet* anim = GetSheet(sheet);
  if (!anim) return;
  anim->setVisible(true);
  anim->play(mode, kAnimFps, 1);
}

void CMothershipPictures::Show(eSheet sheet) { SetVisible(GetSheet(sheet), true); }

void CMothershipPictures::Stop(eSheet sheet, bool bHide) {
  CMobSpriteSheet* anim = GetSheet(sheet);
  if (!anim) return;
  anim->stop();
  if (bHide) anim->setVisible(false);
}

bool CMothershipPictures::IsAtFirstFrame(eSheet sheet) const {
  const CMobSpriteSheet* anim = GetSheet(sheet);
  // A missing animation counts as arrived, so a caller waiting for this frame is not held up
  // forever.
  return !anim || anim->getCurFrame() <= 1;
}

bool CMothershipPictures::IsAtLastFrame(eSheet sheet) const {
  const CMobSpriteSheet* anim = GetSheet(sheet);
  // With 8 frames this turns true at current frame 8, matching the first-frame test, which takes 1
  // as the start.
  return !anim || anim->getCurFrame() >= anim->getFrameCount();
}

bool CMothershipPictures::IsVisible(eSheet sheet) const {
  const CMobSpriteSheet* anim = GetSheet(sheet);
  // Unlike the frame tests, a missing animation answers false here.
  return anim && anim->isVisible();
}

void CMothershipPictures::PlaceExplosion(const engine::Vec2& at) {
  if (CMobSpriteSheet* anim = GetSheet(eSheetExplosion)) anim->setPosition(at);
}

// --- look-ups -------------------------------------------------------------------------

CMobSprite* CMothershipPictures::GetDoorPicture(int door, int state) const {
  // An index of -1, as used for no door, gives null, and the show and portal methods then do
  // nothing.
  return IsIndex(door, kDoors) && IsIndex(state, kDoorPictures) ? m_pDoorPictures[door][state] : nullptr;
}

CMobSprite* CMothershipPictures::GetSpark(int part) const { return IsIndex(part, kParts) ? m_pSparks[part] : nullptr; }

CMobSpriteSheet* CMothershipPictures::GetDoorPortal(int door) const {
  return IsIndex(door, kDoors) ? m_pDoorPortals[door] : nullptr;
}

CMobSpriteSheet* CMothershipPictures::GetFire(int part) const {
  return IsIndex(part, kParts) ? m_pFires[part] : nullptr;
}

CMobSpriteSheet* CMothershipPictures::GetSheet(eSheet sheet) const {
  // kNumSheets is itself out of range and gives null.
  return IsIndex(sheet, kNumSheets) ? m_pSheets[sheet] : nullptr;
}
