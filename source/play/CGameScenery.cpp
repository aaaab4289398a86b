/*
 * Shows the chapter's background and stages the mothership's arrival and the countdown before
 * play. LoadChapterBackground picks the picture and, in story mode, either marks a chapter intro
 * or puts up a ship already docked. For an arrival, OnStateMothershipEnter builds the ship and
 * chooses the first step, and OnStateMothership then moves it on until it returns true; for a
 * docked ship, StartDockedCountdown and OnStateCountdown do the waiting. The steps share one
 * timer, position and scale, which UpdateMothership turns into places for the parts. Init has to
 * come first, as the countdown uses the HUD unchecked.
 */
#include "play/CGameScenery.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

#include "play/CGameHud.h"
#include "globals/Globals.h"
#include "play/PlayfieldRest.h"
#include "sound/SoundTable.h"
#include "engine/Director.h"
#include "engine/MoveTo.h"
#include "engine/SpriteFrameCache.h"
#include "zidoda/CMobSprite.h"
#include "zidoda/CMobSpriteSheet.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobRandom.h"

using namespace ZidOda;

namespace {

constexpr size_t kPathSize = 512;
constexpr int kChapters = 5;
constexpr int kLevelsPerChapter = 10;

constexpr int kBackgroundZ = 0;
constexpr int kPortalZ = 101;
constexpr int kBase1Z = 102;
constexpr int kPartZ = 103;

constexpr int kShipX = 384;
constexpr float kShipStartY = 237;   // in the portal
constexpr float kShipDockedY = 436;
constexpr float kShipAboveY = -128;  // above the screen
constexpr float kShipDockedScale = 0.5f;
constexpr float kPortalScale = 3.2f;
constexpr float kPortalOpenSeconds = 0.5f;
constexpr float kDescentSeconds = 2.0f;
constexpr float kPauseSeconds = 2.0f;
constexpr int kAnimFps = 15;

// r(v) of the ship's layout: the integer part of v + 0.5.
int Round(float v) { return static_cast<int>(v + 0.5f); }

void SheetPath(char (&out)[kPathSize], const char* name) {
  std::snprintf(out, sizeof(out), "%s/%s", g_szAppSheetResDir, name);
}

// Loops for ever at 15 frames per second.
void PlayLoop(CMobSpriteSheet* sheet) {
  if (!sheet) return;
  sheet->setVisible(true);
  sheet->play(eAnimPlayLoop, kAnimFps, -1);
}

void SetVisible(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

// Removes node (stopping a sheet first) from its parent and clears the pointer.
template <class T>
void RemovePart(T*& node) {
  if (!node) return;
  // stop() is compiled in only where the pointer's declared type is a sheet; plain sprites go
  // straight to the removal.
  if constexpr (std::is_base_of_v<CMobSpriteSheet, T>) node->stop();
  node->removeFromParent(true);
  node = nullptr;
}

// An animation with frames, or null.
CMobSpriteSheet* CreateSheet(const char* name) {
  CMobSpriteSheet* sheet = CreateAnimation(name, false);
  return sheet && !sheet->getFrames().empty() ? sheet : nullptr;
}

}  // namespace

CGameScenery::CGameScenery() = default;

CGameScenery::~CGameScenery() {
  // Still set only when the scenery goes away before RunCountdown has seen the pan finish.
  if (m_pPanAction) m_pPanAction->release();
}

void CGameScenery::Init(engine::Node* pPlayfield, CGameHud* pHud) {
  m_pPlayfield = pPlayfield;
  m_pHud = pHud;
}

// --- background -------------------------------------------------------------------

int CGameScenery::ChooseChapter() const {
  // Survival draws a chapter from 1 to 5 at random on each call.
  if (g_eGameMode == eGameModeSurvival) return 1 + static_cast<int>(MobRand() % kChapters);
  const int mode = std::clamp(static_cast<int>(g_eGameMode), 0, kNumGameModes - 1);
  // Ten levels share a chapter: stored levels 0 to 9 give 1, level 27 gives 3, and 50 or more
  // stays at 5.
  return std::clamp(g_nGameLevel[mode] / kLevelsPerChapter + 1, 1, kChapters);
}

bool CGameScenery::LoadChapterBackground() {
  if (!m_pPlayfield) return false;
  const int chapter = ChooseChapter();
  // An unchanged chapter returns before the ship setup below, so the flags and the ship are set up
  // only along with a new picture.
  if (chapter == m_nShownChapter) return true;

  RemovePart(m_pBackground);
  char path[kPathSize];
  std::snprintf(path, sizeof(path), "%s/chapter_%d_background.png", g_szAppImageResDir, chapter);
  m_pBackground = CMobSprite::create(path);
  if (!m_pBackground) return false;
  MobSetNodePosAnchorScaleContent(m_pBackground, -16, 107, 0, 1, 1.6f, 1.6f);
  m_pPlayfield->addChild(m_pBackground, kBackgroundZ);
  // Story mode starts with the playfield at the origin, where the ship is seen; StartPanAction
  // later moves it to its rest position. The other modes have no ship here and go to rest at once.
  m_pPlayfield->setPosition(0, 0);
  engine::Director::get().purgeCaches();
  m_nShownChapter = chapter;

  if (g_eGameMode != eGameModeStory) {
    m_pPlayfield->setPosition(GetPlayfieldRestPosition());
    return true;
  }
  const int level = g_nGameLevel[eGameModeStory];
  // Stored levels 0, 10, 20 and so on open a chapter. The ship is not built here for them, as
  // OnStateMothershipEnter does that.
  if (level % kLevelsPerChapter == 0) {
    m_bChapterIntro = true;
    return true;
  }
  m_bShowDockedShip = true;
  // The parts have to exist before ShowDockedShip can place and show them. Levels 1 to 9 also get
  // the big portal behind the ship.
  CreateMothership();
  ShowDockedShip(level < kLevelsPerChapter);
  return true;
}

// Puts the ship straight into the state that a finished descent leaves. The x position is the one
// CreateMothership set.
void CGameScenery::ShowDockedShip(bool bChapterOne) {
  m_fDoorBlinkTime = 0;
  m_fShipTime = 0;
  if (bChapterOne && m_pShipPortal) {
    m_pShipPortal->setOpacity(255);
    m_pShipPortal->setScale(kPortalScale * g_fContentScaleX);
    PlayLoop(m_pShipPortal);
  }
  // Position and scale come before ShowShipParts, which places the parts from them. OpenDoorPortal
  // comes last because ShowShipParts makes the closed middle door visible again.
  m_ptShip.y = kShipDockedY;
  m_fShipScale = kShipDockedScale;
  ShowShipParts();
  OpenDoorPortal();
}

// --- the ship ----------------------------------------------------------------------

bool CGameScenery::HasMothership() const {
  // One part is enough, so a ship that was only partly built is also found and removed.
  return m_pShipPortal || m_pShipBase1 || m_pShipBase2 || m_pShipDoor1 || m_pShipDoor2 || m_pShipDoor3 ||
         m_pShipDoorPortal;
}

bool CGameScenery::CreateMothership() {
  if (!m_pPlayfield) return false;
  // Removes an earlier ship first, so calling this again never leaves two. The scale is not reset
  // here: the caller sets it and has the parts placed again.
  DestroyMothership();
  m_ptShip = engine::Vec2(kShipX, kShipStartY);
  const bool complete = CreateShipParts();
  UpdateMothership();
  return complete;
}

// Adds each part hidden and stops at the first one that cannot be made; the pointers after it stay
// null, which the methods placing and showing the parts allow for.
bool CGameScenery::CreateShipParts() {
  auto add = [this](engine::Node* part, int z) {
    if (!part) return false;
    part->setVisible(false);
    m_pPlayfield->addChild(part, z);
    return true;
  };
  char path[kPathSize];

  m_pShipPortal = CreateSheet("mothership_portal.plist");
  if (!add(m_pShipPortal, kPortalZ)) return false;
  // The portal is placed once, here. UpdateMothership leaves it out, so it stays put while the
  // ship moves.
  MobSetNodePosAnchor(m_pShipPortal, 392, 235, 0.5f, 0.5f);
  m_pShipPortal->setScale(1.25f * g_fContentScaleX);

  std::snprintf(path, sizeof(path), "%s/mothership_base1.png", g_szAppImageResDir);
  m_pShipBase1 = CMobSprite::create(path);
  if (!add(m_pShipBase1, kBase1Z)) return false;
  SheetPath(path, "mothership.plist");
  // The three closed doors below are made from frames of this sheet, so it is loaded before them.
  // The flag tells DestroyMothership to take the frames out again.
  m_bFramesCached = engine::SpriteFrameCache::instance().addSpriteFramesWithFile(path);

  std::snprintf(path, sizeof(path), "%s/mothership_base2.png", g_szAppImageResDir);
  m_pShipBase2 = CMobSprite::create(path);
  if (!add(m_pShipBase2, kPartZ)) return false;
  m_pShipDoor1 = CMobSprite::createWithSpriteFrameName("mothership_door1_closed.png");
  if (!add(m_pShipDoor1, kPartZ)) return false;
  m_pShipDoor2 = CMobSprite::createWithSpriteFrameName("mothership_door2_closed.png");
  if (!add(m_pShipDoor2, kPartZ)) return false;
  m_pShipDoor3 = CMobSprite::createWithSpriteFrameName("mothership_door3_closed.png");
  if (!add(m_pShipDoor3, kPartZ)) return false;

  m_pShipDoorPortal = CreateSheet("mothership_door2_portal.plist");
  if (!add(m_pShipDoorPortal, kPartZ)) return false;
  m_pShipDoorPortal->setScale(g_fContentScaleX);
  return true;
}

// Places the parts around the ship's centre, with offsets that shrink with the scale. Docked at
// (384, 436) with scale 0.5, the left door is at 384 - 110 = 274 and 436 - 38 = 398, the right one
// at 384 + 107 = 491.
void CGameScenery::UpdateMothership() {
  const float k = m_fShipScale;
  const int x = static_cast<int>(m_ptShip.x), y = static_cast<int>(m_ptShip.y);
  auto place = [k](engine::Node* part, int px, int py) {
    if (!part) return;
    MobSetNodePosAnchor(part, px, py, 0.5f, 0.5f);
    part->setScale(k * g_fContentScaleX);
  };
  place(m_pShipBase1, x, y);
  place(m_pShipBase2, x, y);
  place(m_pShipDoor1, x - Round(219 * k), y - Round(75 * k));
  place(m_pShipDoor2, x - Round(5 * k), y - Round(39 * k));
  // The door portal has the middle door's place, since one is shown instead of the other.
  place(m_pShipDoorPortal, x - Round(5 * k), y - Round(39 * k));
  place(m_pShipDoor3, x + Round(213 * k), y - Round(75 * k));
}

void CGameScenery::DestroyMothership() {
  // Noted before the parts are removed, so the caches are purged only when there was something to
  // remove.
  const bool had = HasMothership() || m_bFramesCached;
  RemovePart(m_pShipDoorPortal);
  RemovePart(m_pShipDoor3);
  RemovePart(m_pShipDoor2);
  RemovePart(m_pShipDoor1);
  RemovePart(m_pShipBase2);
  RemovePart(m_pShipBase1);
  RemovePart(m_pShipPortal);
  if (m_bFramesCached) {
    char path[kPathSize];
    SheetPath(path, "mothership.plist");
    // Done after the door sprites that use these frames are gone.
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(path);
    m_bFramesCached = false;
  }
  if (had) engine::Director::get().purgeCaches();
}

// Leaves the second base hidden: it is the other half of the blink and appears when
// UpdateDoorBlink swaps the two.
void CGameScenery::ShowShipParts() {
  SetVisible(m_pShipBase1, true);
  SetVisible(m_pShipDoor1, true);
  SetVisible(m_pShipDoor2, true);
  SetVisible(m_pShipDoor3, true);
  UpdateMothership();
}

void CGameScenery::OpenDoorPortal() {
  SetVisible(m_pShipDoor2, false);
  PlayLoop(m_pShipDoorPortal);
}

void CGameScenery::UpdateDoorBlink(float dt) {
  m_fDoorBlinkTime += dt;
  if (m_fDoorBlinkTime < kDoorBlinkSeconds) return;
  // Starting again from 0 means at most one swap per call, even after a very long frame.
  m_fDoorBlinkTime = 0;
  if (!m_pShipBase1) return;
  const bool was = m_pShipBase1->isVisible();
  // The two bases take turns: the second becomes visible exactly when the first is hidden.
  m_pShipBase1->setVisible(!was);
  SetVisible(m_pShipBase2, was);
}

// --- countdown -------------------------------------------------------------------

void CGameScenery::StartPanAction() {
  if (m_pPanAction) m_pPanAction->release();
  // The action is retained so that RunCountdown can ask whether it is done; an earlier one is
  // released first.
  m_pPanAction = m_pPlayfield->runAction(engine::MoveTo::create(kPanSeconds, GetPlayfieldRestPosition()));
  m_pPanAction->retain();
}

// Counts on from the value the HUD holds. Unlike StartCountdownAfterArrival, it does not set the
// countdown back to 3.
void CGameScenery::StartDockedCountdown() {
  m_pHud->ShowCountdownLabel(true);
  m_pHud->UpdateCountdown();
  StartPanAction();
  m_bChapterIntro = false;
}

bool CGameScenery::RunCountdown(float dt, bool bDoorBlink) {
  m_pHud->AdvanceCountdown(dt);
  if (bDoorBlink) UpdateDoorBlink(dt);
  if (m_pPanAction && m_pPanAction->isDone()) {
    m_pPanAction->release();
    m_pPanAction = nullptr;
  }
  // Play waits for both the pan and the clock, so the longer of the two decides. A finished pan
  // has been set to null just above.
  if (m_pPanAction || m_pHud->GetCountdown() > 0) return false;
  m_pHud->ShowCountdownLabel(false);
  // The ship goes in the same call that returns true, so the caller should then leave this state.
  DestroyMothership();
  return true;
}

bool CGameScenery::OnStateCountdown(float dt) { return RunCountdown(dt, m_bShowDockedShip); }

// --- arrival ----------------------------------------------------------------------------

void CGameScenery::OnStateMothershipEnter(float /*dt*/) {
  // Puts the ship back at its start position; the branches below change only what differs for
  // their kind of arrival.
  CreateMothership();
  PlaySoundEffect(kSoundShipIntro);
  const int level = g_nGameLevel[eGameModeStory];
  if (level == 0) {
    if (m_pShipPortal) {
      m_pShipPortal->setOpacity(0);
      m_pShipPortal->setScale(0);
    }
    PlayLoop(m_pShipPortal);
    m_fShipScale = 0;  // the ship grows out of the portal from nothing
    m_fShipTime = 0;
    m_nShipStep = 1;
  } else if (level >= kLevelsPerChapter) {
    if (m_pShipPortal) {
      m_pShipPortal->setVisible(false);
      m_pShipPortal->stop();
    }
    // Later chapters have no portal to come from, so the ship starts above the screen with its
    // door portal already open.
    m_ptShip.y = kShipAboveY;
    m_fShipScale = kShipDockedScale;
    m_fDoorBlinkTime = 0;
    m_fShipTime = 0;
    ShowShipParts();
    OpenDoorPortal();
    m_nShipStep = 3;
  } else {
    // Levels 1 to 9 skip the movement: the ship is docked at once and only the pause and the
    // countdown follow.
    ShowDockedShip(true);
    m_nShipStep = 4;
  }
}

// Runs one step per call. The steps go 1, 2, 4, 5 out of the portal, 3, 4, 5 from above, or 4, 5
// when docked; only the end of step 5 returns true.
bool CGameScenery::OnStateMothership(float dt) {
  switch (m_nShipStep) {
    case 1:
      StepPortalOpening(dt);
      return false;
    case 2:
      UpdateDoorBlink(dt);
      // From y 237 to 436, growing from nothing to half size.
      StepDescent(dt, kShipStartY, kShipDockedY - kShipStartY, 0, kShipDockedScale);
      return false;
    case 3:
      UpdateDoorBlink(dt);
      // From y -128 to 436, growing from 0.3 to 0.5.
      StepDescent(dt, kShipAboveY, kShipDockedY - kShipAboveY, 0.3f, 0.2f);
      return false;
    case 4:
      UpdateDoorBlink(dt);
      m_fShipTime += dt;
      if (m_fShipTime > kPauseSeconds) StartCountdownAfterArrival();
      return false;
    case 5:
      // The lights stop swapping during this countdown, because the blink is switched off.
      if (!RunCountdown(dt, false)) return false;
      m_bChapterIntro = false;
      return true;
    default:
      return false;
  }
}

void CGameScenery::StepPortalOpening(float dt) {
  m_fShipTime += dt;
  const float t = m_fShipTime;
  if (t <= kPortalOpenSeconds) {
    if (m_pShipPortal) {
      // At 0.25 s this gives opacity 128 and half the full scale. At 0.5 s the product is 256,
      // which the limit of 255 keeps from wrapping to 0 in the cast.
      m_pShipPortal->setOpacity(static_cast<uint8_t>(std::min(255, static_cast<int>(2 * t * 256))));
      m_pShipPortal->setScale(kPortalScale * g_fContentScaleX * 2 * t);
    }
    return;
  }
  if (m_pShipPortal) m_pShipPortal->setOpacity(255);
  m_fShipTime = 0;
  m_fDoorBlinkTime = 0;
  // The ship's scale is still 0, so the parts become visible without being seen; the descent then
  // makes them grow.
  ShowShipParts();
  m_nShipStep = 2;
}

// Moves in a straight line over two seconds. From above, after 1 s, y is 282 - 128 = 154 and the
// scale 0.2 * 0.5 + 0.3 = 0.4. fDistance must not be negative, because Round is right only for
// values from 0 up.
void CGameScenery::StepDescent(float dt, float fFromY, float fDistance, float fFromScale, float fScaleRange) {
  m_fShipTime += dt;
  const float t = m_fShipTime;
  if (t <= kDescentSeconds) {
    const float s = t / kDescentSeconds;
    m_ptShip.y = static_cast<float>(Round(fDistance * s)) + fFromY;
    m_fShipScale = fScaleRange * s + fFromScale;
    UpdateMothership();
    return;
  }
  // The last frame passes two seconds by some amount, so the exact docked values are set instead
  // of calculated ones.
  m_ptShip.y = kShipDockedY;
  m_fShipScale = kShipDockedScale;
  UpdateMothership();
  m_fShipTime = 0;
  OpenDoorPortal();
  m_nShipStep = 4;
}

void CGameScenery::StartCountdownAfterArrival() {
  g_bGameOver = false;
  // Both resets come before the updates, which would otherwise skip values that look unchanged.
  // With health reset to nothing shown, the bar jumps to 100 without a slide or a red flash.
  m_pHud->ResetShownProgress();
  m_pHud->ResetShownHealth();
  g_nHealthLeft = 100;
  m_pHud->UpdateProgress();
  m_pHud->UpdateHealth(0);
  m_pHud->ResetCountdown();
  m_pHud->ShowCountdownLabel(true);
  m_pHud->UpdateCountdown();
  StartPanAction();
  m_nShipStep = 5;
}
