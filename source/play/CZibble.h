#pragma once
// A zibble: one creature on the play field. It waits out its start delay, enters,
// walks (hops, jumps, teleports, flies across) towards the bottom line and attacks
// there; taps and items stun, stick, crush or kill it. The zibble manager drives
// update() every tick; the engine does not schedule it.
//
// Its own logic works in design space (768 x 1024, y down). The zibble node stays
// at its parent's origin; each of its animations (one per slot, children of the
// node, one visible at a time) is placed at the screen point of the position.
#include "core/StateTable.h"
#include "play/ZibbleTable.h"
#include "engine/Node.h"
#include "engine/Types.h"
#include "zidoda/CMobSpriteAnimation.h"

class CMobSpriteSheet;
class CPowerUp;

class CZibble : public engine::Node {
 public:
  // States of update(); Enter states run once and move on.
  enum eState {
    kStateStartEnter = 1,
    kStateStart = 2,
    kStateIdleEnter = 3,
    kStateIdle = 4,
    kStateTransportOutEnter = 5,
    kStateTransportOut = 6,
    kStateTransportInEnter = 7,
    kStateTransportIn = 8,
    kStateStunnedEnter = 9,
    kStateStunned = 10,
    kStateMoveEnter = 11,
    kStateMove = 12,
    kStateAttackEnter = 13,
    kStateAttack = 14,
    kStateAttackDelay = 15,
    kStateStuckEnter = 16,
    kStateStuck = 17,
    kStateCrushEnter = 18,
    kStateCrush = 19,
    kStateDieEnter = 20,
    kStateDie = 21,
    kStateRemoveEnter = 22,
    kStateRemove = 23,
  };

  // An autoreleased, hidden zibble, listed with the zibble manager; null for a
  // type outside 0..12 or when the manager's list is full. The caller adds it to
  // a parent and starts it.
  static CZibble* create(eZibbleType type, float startDelay);
  // Built and hidden but not listed with the manager (its pool of prepared zibbles).
  static CZibble* createUnlisted(eZibbleType type);
  // Loads every slot's animation once, so creating zibbles reads no file.
  static void cacheAnimations(eZibbleType type);

  CZibble();
  ~CZibble() override;
  bool initWithType(eZibbleType type, float startDelay);

  void Start();
  void Stop();
  void Pause();
  void Resume();
  // A hit (tap, mallet, knife, spray cloud): false when it cannot be hit now.
  bool Crush();
  // Killed without reward, e.g. by a bomber's blast; burn darkens the end.
  bool Kill(bool burn);
  void Stun();

  // Tap test at a screen point with y measured down from the top; a hit crushes.
  bool Collide(const engine::Vec2& touch);
  // Both in screen pixels, y down: the touch radius and the zibble's perspective
  // radius combine as the root of the sum of their squares.
  bool IsWithinRadius(const engine::Vec2& touch, int r) const;
  // Design space: the segment passes within the radius of the position.
  bool IsWithinLineSegment(const engine::Vec2& a, const engine::Vec2& b) const;

  // Effect of an active item, every tick while it is active.
  void ApplyPowerUp(CPowerUp* item);
  // The same for an item of the kind at a screen point (y up).
  void ApplyItemEffect(int itemType, const engine::Vec2& itemPos, CPowerUp* item);

  // A type-12 zibble flying down from `from` (design space).
  void InitLaserShot(const engine::Vec2& from);
  // A saucer dropped at `at` (design space) by the mothership.
  void InitSaucer(const engine::Vec2& at);

  void NewDirection();
  void StartAnimation(int slot, eMobSpriteAnimPlay mode);
  void StopAnimations();
  void UpdateZOrder();
  void SetScaleBasedOnY();

  // Per tick; dt is clamped to 1/30 s.
  void update(float dt) override;

  eZibbleType GetType() const { return m_eType; }
  int GetState() const { return m_nState; }
  bool IsActive() const { return m_bActive; }
  bool IsAlive() const { return m_bAlive; }
  bool IsKilledByPlayer() const { return m_bKilledByPlayer; }
  int GetHitPoints() const { return m_nHitPoints; }
  int GetSpeed() const { return m_nSpeed; }
  int GetDamage() const { return m_nDamage; }
  int GetRadius() const { return m_nRadius; }
  int GetCurAnim() const { return m_nCurAnim; }
  CMobSpriteSheet* GetAnimation(int slot) const;
  const engine::Vec2& GetPos() const { return m_ptPos; }
  const engine::Vec2& GetVel() const { return m_ptVel; }
  void SetPos(const engine::Vec2& pos) { m_ptPos = pos; }

 private:
  static const StateTable<CZibble> s_States;

  void OnStateStartEnter(float dt);
  void OnStateStart(float dt);
  void OnStateIdleEnter(float dt);
  void OnStateIdle(float dt);
  void OnStateTransportOutEnter(float dt);
  void OnStateTransportOut(float dt);
  void OnStateTransportInEnter(float dt);
  void OnStateTransportIn(float dt);
  void OnStateStunnedEnter(float dt);
  void OnStateStunned(float dt);
  void OnStateMoveEnter(float dt);
  void OnStateMove(float dt);
  void OnStateAttackEnter(float dt);
  void OnStateAttack(float dt);
  void OnStateAttackDelay(float dt);
  void OnStateStuckEnter(float dt);
  void OnStateStuck(float dt);
  void OnStateCrushEnter(float dt);
  void OnStateCrush(float dt);
  void OnStateDieEnter(float dt);
  void OnStateDie(float dt);
  void OnStateRemoveEnter(float dt);
  void OnStateRemove(float dt);

  bool HasSlot(int slot) const { return m_pAnim[slot] != nullptr; }
  CMobSpriteSheet* Visible() const;
  bool VisibleAtLastFrame() const;
  void PlaceAnimation();
  // The screen point of the position: engine space (y up) or measured down.
  engine::Vec2 ScreenPoint() const;
  engine::Vec2 ScreenPointDown() const;
  // A new course, then moving (state 12) unless the course is an idle pause.
  void MoveOn();
  // Active, alive, shown and moving from pos: shots, young, saucers.
  void Launch(const engine::Vec2& pos);
  void Arrive();
  void EnterFromEdge();
  void Jump();
  void BlockAtPencil(const engine::Vec2& before);
  void PlayNoise();
  void PlaySplat();
  void LeaveSplats();
  void FireShot(const engine::Vec2& from, int sound);
  void FireShots();
  void Explode();
  void Reward();
  void ReleaseYoung();
  bool IsHittableState() const;

  eZibbleType m_eType = eZibbleNone;
  int m_nZBase = 0;
  bool m_bZFollowsY = true;
  int m_nSpeed = 0;
  int m_nDamage = 0;
  int m_nHitPoints = 0;
  int m_nCoins = 0;
  int m_nRadius = 0;
  int m_nRadiusSq = 0;
  int m_nState = 0;
  CMobSpriteSheet* m_pAnim[kNumZibbleAnimSlots] = {};
  float m_fAnimScale[kNumZibbleAnimSlots] = {};
  bool m_bActive = false;
  bool m_bAlive = false;
  bool m_bPaused = false;
  bool m_bKilledByPlayer = false;
  bool m_bBurn = false;
  bool m_bShot1Done = false;
  bool m_bShot2Done = false;
  float m_fBurnTime = 0;
  float m_fAttackDelay = 0;
  float m_fGumImmunity = 0;
  float m_fTimer = 0;
  int m_nCurAnim = -1;
  int m_nSavedFrame = 0;
  eMobSpriteAnimPlay m_eAnimMode = eAnimPlayLoop;
  float m_fMoveTime = 0;
  float m_fStartDelay = 0;
  float m_fStartTimer = 0;
  engine::Vec2 m_ptPos;
  engine::Vec2 m_ptPrevVel;
  engine::Vec2 m_ptVel;
};
