#pragma once
// The game scene's chapter room and the aliens' mothership at the start of play:
// the background of the chapter on the playfield layer, the docked ship over the
// 3-second countdown of a level played first after entering the scene, and the
// arrival at the start of each chapter (out of a portal in chapter 1, from above
// the screen later), followed by the countdown.
//
// The scene owns the playfield layer and the HUD; the sprites made here are
// children of the playfield (the scene graph owns them). The countdown number
// itself is the HUD's. The pan of the playfield during a countdown is retained
// while it runs.
//
// Calls from the scene's states:
//   state 1 (and init)  LoadChapterBackground()
//   state 11            StartDockedCountdown() when GetShowDockedShip()
//   state 12            OnStateCountdown(dt) until it returns true
//   state 9             OnStateMothershipEnter(dt)
//   state 10            OnStateMothership(dt) until it returns true
// A true return means the countdown is over and the ship is gone: the scene then
// allows pausing, resumes the game and goes on to play (state 13).
#include "engine/Types.h"

namespace engine {
class Action;
class Node;
}  // namespace engine
class CGameHud;
class CMobSprite;
class CMobSpriteSheet;

class CGameScenery {
 public:
  // Seconds between two toggles of the ship's lights.
  static constexpr float kDoorBlinkSeconds = 0.13333334f;
  // Seconds of the playfield's pan to rest during a countdown.
  static constexpr float kPanSeconds = 3.0f;

  CGameScenery();
  ~CGameScenery();
  CGameScenery(const CGameScenery&) = delete;
  CGameScenery& operator=(const CGameScenery&) = delete;

  // The playfield layer the room and the ship go into, and the HUD that shows
  // the countdown and the health.
  void Init(engine::Node* pPlayfield, CGameHud* pHud);

  // Shows the chapter's room when the chapter changed (Survival: a random one):
  // sets the docked ship (story, not a chapter's first level) or the chapter
  // intro (a chapter's first level). False when the room's image is missing.
  bool LoadChapterBackground();

  // The ship's parts, hidden, around (384, 237); false when a part is missing
  // (the parts made so far stay and are placed).
  bool CreateMothership();
  // Places and scales every existing part around m_ptShip with m_fShipScale.
  void UpdateMothership();
  // Removes whatever parts exist and drops the ship's cached frames.
  void DestroyMothership();
  bool HasMothership() const;

  // The ship's lights: base 1 toggles every kDoorBlinkSeconds, base 2 opposite.
  void UpdateDoorBlink(float dt);

  // State 11 with the docked ship: the countdown label shown, the pan started,
  // the chapter intro done.
  void StartDockedCountdown();
  // State 12: countdown (with the door blink while the ship is docked) and pan;
  // true once both are over (the ship destroyed, the label hidden).
  bool OnStateCountdown(float dt);

  // State 9: the ship appears (sound 11) and the arrival's first step is chosen
  // by the level index.
  void OnStateMothershipEnter(float dt);
  // State 10: steps 1-5 of the arrival; true once its countdown is over (the ship
  // destroyed, the label hidden, the chapter intro done).
  bool OnStateMothership(float dt);

  bool GetShowDockedShip() const { return m_bShowDockedShip; }
  void SetShowDockedShip(bool bShow) { m_bShowDockedShip = bShow; }
  bool GetChapterIntro() const { return m_bChapterIntro; }
  void SetChapterIntro(bool bIntro) { m_bChapterIntro = bIntro; }
  int GetShownChapter() const { return m_nShownChapter; }
  int GetShipStep() const { return m_nShipStep; }
  // Design units; x is always 384.
  engine::Vec2 GetShipPoint() const { return m_ptShip; }
  float GetShipScale() const { return m_fShipScale; }
  bool IsPanning() const { return m_pPanAction != nullptr; }

  CMobSprite* GetBackground() const { return m_pBackground; }
  CMobSpriteSheet* GetShipPortal() const { return m_pShipPortal; }
  CMobSprite* GetShipBase1() const { return m_pShipBase1; }
  CMobSprite* GetShipBase2() const { return m_pShipBase2; }
  CMobSprite* GetShipDoor1() const { return m_pShipDoor1; }
  CMobSprite* GetShipDoor2() const { return m_pShipDoor2; }
  CMobSprite* GetShipDoor3() const { return m_pShipDoor3; }
  CMobSpriteSheet* GetShipDoorPortal() const { return m_pShipDoorPortal; }

 private:
  int ChooseChapter() const;
  bool CreateShipParts();
  void ShowDockedShip(bool bChapterOne);
  void ShowShipParts();
  void OpenDoorPortal();
  void StartPanAction();
  bool RunCountdown(float dt, bool bDoorBlink);
  void StepPortalOpening(float dt);
  void StepDescent(float dt, float fFromY, float fDistance, float fFromScale, float fScaleRange);
  void StartCountdownAfterArrival();

  engine::Node* m_pPlayfield = nullptr;
  CGameHud* m_pHud = nullptr;

  CMobSprite* m_pBackground = nullptr;
  int m_nShownChapter = -1;
  bool m_bShowDockedShip = false;
  bool m_bChapterIntro = false;

  int m_nShipStep = 0;
  float m_fShipTime = 0;
  float m_fDoorBlinkTime = 0;
  engine::Vec2 m_ptShip{384, 237};  // design units
  float m_fShipScale = 0.5f;
  bool m_bFramesCached = false;

  CMobSpriteSheet* m_pShipPortal = nullptr;
  CMobSprite* m_pShipBase1 = nullptr;
  CMobSprite* m_pShipBase2 = nullptr;
  CMobSprite* m_pShipDoor1 = nullptr;
  CMobSprite* m_pShipDoor2 = nullptr;
  CMobSprite* m_pShipDoor3 = nullptr;
  CMobSpriteSheet* m_pShipDoorPortal = nullptr;

  engine::Action* m_pPanAction = nullptr;
};
