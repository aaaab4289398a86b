#pragma once
// The boss of the last story level: the aliens' mothership flies in, drifts from
// side to side, opens its three doors in turn to drop saucers and opens its gun to
// fire laser shots. The player wrecks it by hitting the doors and the gun; once all
// four parts are wrecked it explodes and reports that it is done (IsDone).
//
// A touch-receiving layer (tag kTag) that runs its own update while it is on
// screen. The stage lives in g_nMothershipStage, which the game scene sets to 6
// before creating the ship:
//   6 arrival set-up, 7 flying in (2 s), 9 the battle,
//   10 explosion set-up, 11 exploding (2 s), then done.
// The saucers and shots it launches are the zibble manager's, children of this
// layer; only those actually created are launched (and saucers counted in
// g_nTotalZibbles).
//
// Design space throughout (768 x 1024, y down); touches arrive in engine space.
#include "boss/CMothershipPictures.h"
#include "core/StateTable.h"
#include "engine/Layer.h"
#include "engine/Types.h"

namespace engine {
class Scene;
class Touch;
}  // namespace engine

class CMothership : public engine::Layer {
 public:
  static constexpr int kTag = 4660;
  static constexpr int kDoors = CMothershipPictures::kDoors;
  static constexpr int kGunPart = CMothershipPictures::kGunPart;
  static constexpr int kDestroyedState = 3;  // door picture index of a wrecked door

  enum eStage : unsigned {
    kStageArriveEnter = 6,
    kStageArrive = 7,
    kStageWait = 8,  // does nothing
    kStageBattle = 9,
    kStageExplodeEnter = 10,
    kStageExplode = 11,
  };
  enum eGunPhase {
    kGunClosed = 0,
    kGunOpening = 1,
    kGunAiming = 2,  // the only phase in which the gun can be hit
    kGunShooting = 3,
    kGunClosing = 4,
    kGunFlashing = 5,
    kGunDestroyed = 6,
  };
  enum eDoorPhase {
    kDoorsClosed = 0,
    kDoorOpen = 1,
    kNoDoorLeft = 2,
  };

  // A new engine scene holding one mothership (tag kTag); null when the ship
  // cannot be made.
  static engine::Scene* scene();
  // Autoreleased; null when any picture cannot be made.
  static CMothership* create();

  CMothership();
  ~CMothership() override;
  // Builds the pictures (hidden) and enables touches; false at the first picture
  // that cannot be made, leaving the rest null (every operation skips them).
  bool init() override;

  // Hits that advance a part by one picture; a part is wrecked at three times that.
  void SetHitsToDamagePart(int n);
  // n hits on every part that can take them (doors left to right, then the gun).
  void DoDamage(int n);
  // n hits on one part (0-2 a door, 3 the gun); false when it cannot be hit now: a
  // wrecked part, the door standing open, the gun while it is not aiming.
  bool HitPart(int part, int n);
  bool CanHitPart(int part) const;
  // The door to open next: the one across from the side the ship is on, else the
  // next ones in turn; -1 when every door is wrecked.
  int ChooseDoorPortal() const;
  // Places and scales the ship, ends finished effects, and moves on to the
  // explosion once every part is wrecked.
  void UpdateMothership();

  // Every frame while on screen; dt is clamped to 1/30 s. Does nothing while paused.
  void update(float dt) override;
  // Registers the update (and, through the layer, the touch handler).
  void onActivate() override;
  // Unregisters both and drops the ship's cached frames.
  void onDeactivate() override;
  // Claims a touch only when it lands on a door or the gun during the battle.
  bool onTouchBegan(engine::Touch* touch) override;

  bool IsDone() const { return m_bDone; }
  bool IsPaused() const { return m_bPaused; }
  // Set by the game scene while its item selection is open.
  void SetPaused(bool bPaused) { m_bPaused = bPaused; }

  const engine::Vec2& GetPos() const { return m_ptPos; }
  // Moves the ship's centre (design space); shown at the next UpdateMothership.
  void SetPos(const engine::Vec2& pos) { m_ptPos = pos; }
  float GetScale() const { return m_fScale; }
  float GetVelX() const { return m_fVelX; }
  bool IsLightsOn() const { return m_bLightsOn; }
  int GetDoorState(int door) const;
  int GetDoorHits(int door) const;
  int GetGunPhase() const { return m_nGunPhase; }
  int GetGunHits() const { return m_nGunHits; }
  int GetShotsLeft() const { return m_nShotsLeft; }
  int GetDoorPhase() const { return m_nDoorPhase; }
  int GetOpenDoor() const { return m_nOpenDoor; }
  int GetHitsPerState() const { return m_nHitsPerState; }
  int GetMaxHits() const { return m_nMaxHits; }
  float GetGunTimer() const { return m_fGunTimer; }
  float GetDoorTimer() const { return m_fDoorTimer; }
  const CMothershipPictures& GetPictures() const { return m_Pictures; }

 private:
  void OnStateArriveEnter(float dt);
  void OnStateArrive(float dt);
  void OnStateBattle(float dt);
  void OnStateExplodeEnter(float dt);
  void OnStateExplode(float dt);
  static const StateTable<CMothership> s_Stages;

  void Blink();
  void MoveSideways(float dt);
  void UpdateDoors(float dt);
  void OpenDoor();
  void CloseDoor();
  void DropSaucer();
  void UpdateGun(float dt);
  void FireLaserShot();
  bool HitDoor(int door, int n);
  bool HitGun(int n);
  bool IsWrecked() const;
  // The ship's centre in engine space.
  engine::Vec2 ScreenPoint() const;
  // The strength of a tap: 2 with the mallet, 3 with the shoe, else 1.
  static int TapStrength();

  float m_fTimer = 0;
  float m_fBlinkTimer = 0;
  bool m_bDone = false;
  bool m_bPaused = false;
  engine::Vec2 m_ptPos{384, 237};
  float m_fScale = 0;
  bool m_bLightsOn = false;
  int m_nDoorState[kDoors] = {};
  int m_nDoorHits[kDoors] = {};
  int m_nGunPhase = kGunClosed;
  int m_nShotsLeft = 0;
  int m_nGunHits = 0;
  int m_nDoorPhase = kDoorsClosed;
  int m_nOpenDoor = -1;
  int m_nHitsPerState = 5;
  int m_nMaxHits = 15;
  float m_fGunTimer = 0;
  float m_fDoorTimer = 0;
  float m_fSpawnTimer = 0;
  float m_fVelX = 0;
  CMothershipPictures m_Pictures;
};
