#include "devtools/CAutoPlayer.h"

#include <cmath>

#include "popups/CGamePopups.h"
#include "items/CGameTouchInput.h"
#include "boss/CMothership.h"
#include "scenes/CSceneGame.h"
#include "play/CZibble.h"
#include "play/CZibbleManager.h"
#include "globals/Globals.h"
#include "boss/MothershipHitAreas.h"
#include "play/ZibbleItems.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"
#include "zidoda/CMobSpriteSheet.h"
#include "zidoda/MobLayout.h"

namespace {

const char kScheduleKey[] = "autoplayer";
// A missed tap lands this many hit radii beside the target, in one of these
// directions: constants, not sine and cosine, whose last bit differs between
// processors' maths libraries (a replay must tap the same points everywhere).
constexpr float kMissDistance = 3.0f;
constexpr float kDiagonal = 0.70710678f;
const engine::Vec2 kMissDirections[] = {{1, 0},  {kDiagonal, kDiagonal},   {0, 1},  {-kDiagonal, kDiagonal},
                                        {-1, 0}, {-kDiagonal, -kDiagonal}, {0, -1}, {kDiagonal, -kDiagonal}};
constexpr int kMissDirectionCount = sizeof kMissDirections / sizeof kMissDirections[0];

bool IsHazard(const CZibble* zibble) {
  return zibble->GetType() == eZibbleSpiked || zibble->GetType() == eZibbleLaserShot;
}

// Walking, standing, stunned or stuck: a tap can crush it. Shooters can also be
// hit while they aim and fire; other kinds vanish once they bite.
bool IsTargetable(const CZibble* zibble) {
  // A negative animation index has to be turned away here, since PicturePoint hands the index
  // straight to GetAnimation.
  if (!zibble->IsAlive() || !zibble->IsActive() || zibble->GetCurAnim() < 0 || zibble->GetHitPoints() <= 0)
    return false;
  switch (zibble->GetState()) {
    case CZibble::kStateIdleEnter:
    case CZibble::kStateIdle:
    case CZibble::kStateStunnedEnter:
    case CZibble::kStateStunned:
    case CZibble::kStateMoveEnter:
    case CZibble::kStateMove:
    case CZibble::kStateStuckEnter:
    case CZibble::kStateStuck:
      return true;
    case CZibble::kStateAttackEnter:
    case CZibble::kStateAttack:
    case CZibble::kStateAttackDelay:
      return zibble->GetType() == eZibbleGunner || zibble->GetType() == eZibbleBigGunner;
    default:
      return false;
  }
}

// Where the zibble's picture is, in its layer (engine space); the hit tests use it.
engine::Vec2 PicturePoint(const CZibble* zibble) {
  const CMobSpriteSheet* anim = zibble->GetAnimation(zibble->GetCurAnim());
  return anim ? anim->getPosition() : engine::Vec2();
}

// The playfield in engine space: a lift outside it is not a tap on the field.
engine::Vec2 ClampToPlayfield(engine::Vec2 p) {
  using namespace ZidOda;
  const float right = static_cast<float>(MobScaleCoord(768, g_fPosScaleX));
  const float top = static_cast<float>(MobScaleCoord(1024, g_fPosScaleY));
  // With y growing upwards, the strip above the playfield is taken off the top, while the bottom
  // edge stays at 0.
  const float fieldTop = top - static_cast<float>(MobScaleCoord(CGameTouchInput::kPlayfieldTop, g_fPosScaleY));
  p.x = std::fmin(std::fmax(p.x, 0.0f), right);
  p.y = std::fmin(std::fmax(p.y, 0.0f), fieldTop);
  return p;
}

engine::Vec2 ScreenCentre() {
  using namespace ZidOda;
  return engine::Vec2(static_cast<float>(MobScaleCoord(384, g_fPosScaleX)),
                      static_cast<float>(g_nHeight - MobScaleCoord(512, g_fPosScaleY)));
}

// The finger's hit radius at this point, as the zibbles measure it.
int TapRadius(const engine::Vec2& screenDown) {
  return static_cast<int>(std::lround(GetZibbleTouchRadius() * CalcScaleBasedOnScaledY(static_cast<int>(screenDown.y))));
}

// The boss battle's ship in the game scene, or null.
const CMothership* FindMothership(const CSceneGame* game) {
  for (engine::Node* child : game->getChildren()) {
    // The ship is looked for among the grandchildren of the scene; a child without the tag gives
    // null and the search goes on.
    if (auto* ship = dynamic_cast<const CMothership*>(child->getChildByTag(CMothership::kTag))) return ship;
  }
  return nullptr;
}

// The centre of the first part of the fighting ship that can take a hit and is on
// the screen (engine space).
bool ChooseShipPart(const CSceneGame* game, engine::Vec2& where) {
  using namespace ZidOda;
  const CMothership* ship = FindMothership(game);
  if (!ship || g_nMothershipStage != CMothership::kStageBattle) return false;
  // Parts are tried in number order up to and including the gun, so the lowest-numbered part that
  // qualifies wins.
  for (int part = 0; part <= CMothership::kGunPart; ++part) {
    if (!ship->CanHitPart(part)) continue;
    const engine::Vec2 down = GetMothershipPartCentre(static_cast<eMothershipPart>(part), ship->GetPos());
    if (down.x < 0 || down.x >= static_cast<float>(g_nWidth)) continue;
    where = engine::Vec2(down.x, static_cast<float>(g_nHeight) - down.y);
    return true;
  }
  return false;
}

}  // namespace

SAutoPlayerConfig SAutoPlayerConfig::QuickHuman() {
  SAutoPlayerConfig config;
  config.fReactionDelay = 0.4f;
  config.fTapInterval = 0.12f;
  config.fMissRate = 0.05f;
  return config;
}

CAutoPlayer::CAutoPlayer(const SAutoPlayerConfig& config) : m_config(config), m_random(config.nSeed) {}

CAutoPlayer::~CAutoPlayer() { Stop(); }

void CAutoPlayer::Start() {
  if (m_bPlaying) return;
  m_bPlaying = true;
  // The callback holds a bare pointer to this player, so the destructor calls Stop to take it off
  // the schedule.
  engine::Director::get().getScheduler().schedule(this, kScheduleKey, [this](float dt) { Tick(dt); });
}

void CAutoPlayer::Stop() {
  if (!m_bPlaying) return;
  m_bPlaying = false;
  engine::Director::get().getScheduler().unscheduleAll(this);
}

CSceneGame* CAutoPlayer::FindGameScene() {
  engine::Scene* running = engine::Director::get().getRunningScene();
  if (!running) return nullptr;
  for (engine::Node* child : running->getChildren()) {
    if (auto* game = dynamic_cast<CSceneGame*>(child)) return game;
  }
  return nullptr;
}

void CAutoPlayer::Tick(float dt) {
  m_fClock += dt;
  TrackSightings();
  CSceneGame* game = FindGameScene();
  if (!game || m_fClock - m_fLastTap < m_config.fTapInterval) return;
  if (game->GetState() == CSceneGame::kStateShowHint) {
    if (m_config.bDismissHints) Tap(ScreenCentre());
    return;
  }
  if (m_config.bClosePopups && ClosePopup()) {
    m_fLastTap = m_fClock;
    return;
  }
  if (game->GetState() != CSceneGame::kStateIdle) return;
  engine::Vec2 where;
  if (!ChooseTarget(where) && !ChooseShipPart(game, where)) return;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  if (unit(m_random) < m_config.fMissRate) {
    const engine::Vec2 direction = kMissDirections[m_random() % kMissDirectionCount];
    const float distance = kMissDistance * static_cast<float>(TapRadius(CGameTouchInput::ToScreenDown(where)));
    where = ClampToPlayfield(where + direction * distance);
    ++m_nMisses;
  }
  Tap(where);
}

void CAutoPlayer::TrackSightings() {
  const CZibbleManager* manager = CZibbleManager::GetManager();
  const int count = manager->GetZibbleCount();
  // A place whose zibble is not alive, or past the list's end, is forgotten at
  // once: a zibble made later at the same address is then seen as new. (Addresses
  // are reused in an order that differs between machines; a replay must not.)
  for (int i = 0; i < kMaxTracked; ++i) {
    const CZibble* zibble = i < count ? manager->GetZibble(i) : nullptr;
    if (!zibble || !zibble->IsAlive()) {
      m_pSeen[i] = nullptr;
    } else if (m_pSeen[i] != zibble) {
      m_pSeen[i] = zibble;
      m_fSeenAt[i] = m_fClock;
    }
  }
}

bool CAutoPlayer::IsSeenLongEnough(int index) const {
  // The index check keeps places past the tracked range from being read, so zibbles there are not
  // tapped. With a delay of 0.4 s, one first seen at clock 2.0 qualifies from 2.4.
  return index < kMaxTracked && m_pSeen[index] && m_fClock - m_fSeenAt[index] >= m_config.fReactionDelay;
}

CZibble* CAutoPlayer::ChooseTarget(engine::Vec2& where) {
  const CZibbleManager* manager = CZibbleManager::GetManager();
  const int count = manager->GetZibbleCount();
  CZibble* best = nullptr;
  for (int i = 0; i < count; ++i) {
    CZibble* zibble = manager->GetZibble(i);
    if (!zibble || IsHazard(zibble) || !IsTargetable(zibble) || !IsSeenLongEnough(i)) continue;
    // GetPos() grows downwards, so the largest y is nearest the bottom: with the best at 600, one
    // at 500 or 600 is passed over and one at 650 is looked at. Doing this first spares the hazard
    // scan for zibbles that cannot win.
    if (best && zibble->GetPos().y <= best->GetPos().y) continue;
    const engine::Vec2 tap = ClampToPlayfield(PicturePoint(zibble));
    const engine::Vec2 screenDown = CGameTouchInput::ToScreenDown(tap);
    const int radius = TapRadius(screenDown);
    bool bHazardNear = false;
    for (int j = 0; j < count && !bHazardNear; ++j) {
      const CZibble* other = manager->GetZibble(j);
      bHazardNear = other && IsHazard(other) && other->IsAlive() && other->IsWithinRadius(screenDown, radius);
    }
    // The earlier best stays in place, so a zibble higher up can still be tapped when the lowest
    // one has a hazard under the finger.
    if (bHazardNear) continue;
    best = zibble;
    where = tap;
  }
  return best;
}

void CAutoPlayer::Tap(const engine::Vec2& where) {
  TapAt(where);
  m_fLastTap = m_fClock;
  // Hint taps and deliberate misses count here too.
  ++m_nTaps;
}

void CAutoPlayer::TapAt(const engine::Vec2& where) {
  engine::TouchDispatcher& touches = engine::Director::get().getTouchDispatcher();
  // Both halves of the tap are sent in one call, so no touch is left held between frames.
  touches.touchBegan(kTouchId, where);
  touches.touchEnded(kTouchId, where);
}

bool CAutoPlayer::ClosePopup() {
  CSceneGame* game = FindGameScene();
  if (!game || game->IsPopupDropping()) return false;
  const CGamePopups& popups = game->GetPopups();
  engine::MenuItem* button = nullptr;
  switch (game->GetState()) {
    case CSceneGame::kStateShowStory:
    case CSceneGame::kStateGameWon:
      button = popups.GetButton(CGamePopups::kTagIntroClose);
      break;
    case CSceneGame::kStateLevelSummary:
      // While the summary is still counting, button stays null and the function returns false, so
      // a later frame tries again.
      if (popups.Summary().GetStep() != CSummaryPopup::kStepDone) break;
      button = popups.GetButton(CGamePopups::kTagNext);
      // When "next" is missing or disabled, the level is replayed instead.
      if (!button || !button->isEnabled()) button = popups.GetButton(CGamePopups::kTagReplay);
      break;
    case CSceneGame::kStateSurvivalSummary:
      button = popups.GetButton(CGamePopups::kTagReplay);
      break;
    case CSceneGame::kStateShowSharePopup:
      button = popups.GetButton(CGamePopups::kTagShareClose);
      break;
    default:
      break;
  }
  if (!button || !button->isEnabled()) return false;
  const engine::Size size = button->getContentSize();
  // The middle of the button is worked out in its own coordinates and then converted, so it
  // follows wherever the popup has put the button.
  TapAt(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
  return true;
}
