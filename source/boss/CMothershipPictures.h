#pragma once
// The pictures of the boss mothership: the base with its lights overlay, four
// damage pictures and a portal per door, the gun's opening and shooting animations
// and its damage flash, a spark and a fire per part (three doors, then the gun),
// and the explosion. The base carries every part, so placing and scaling it moves
// the whole ship; part positions are in the base picture's own pixels.
//
// Create builds them all hidden and stops at the first picture that cannot be
// made. Whatever was not made stays null, and every operation here skips it (an
// animation that does not exist counts as having reached any frame asked for).
// The scene graph owns the pictures; the running effects (spark pops, the gun
// flash) are retained here until they finish.
#include "engine/Types.h"
#include "zidoda/CMobSpriteAnimation.h"

namespace engine {
class Action;
class Node;
}  // namespace engine
class CMobSprite;
class CMobSpriteSheet;

class CMothershipPictures {
 public:
  static constexpr int kDoors = 3;
  static constexpr int kDoorPictures = 4;  // closed, damaged1, damaged2, damaged3
  static constexpr int kParts = 4;         // the doors, then the gun
  static constexpr int kGunPart = 3;
  static constexpr int kAnimFps = 15;

  // Animations other than the looping portals and fires.
  enum eSheet { eSheetGunOpening, eSheetGunShooting, eSheetExplosion, kNumSheets };

  CMothershipPictures() = default;
  ~CMothershipPictures();
  CMothershipPictures(const CMothershipPictures&) = delete;
  CMothershipPictures& operator=(const CMothershipPictures&) = delete;

  // Loads the ship's atlas into the sprite-frame cache and builds every picture
  // under ship; false at the first one that cannot be made.
  bool Create(engine::Node* ship);
  // Takes the ship atlas's frames out of the sprite-frame cache (pictures made from
  // them keep theirs).
  static void RemoveFrames();

  // The base at a screen point (engine space) with a scale.
  void PlaceBase(const engine::Vec2& at, float scale);
  void ShowBase();
  void ShowLights(bool bOn);
  // Picture `state` (0..3) of a door.
  void ShowDoor(int door, int state, bool bShow);
  void OpenPortal(int door);   // shown and looped
  void ClosePortal(int door);  // stopped and hidden

  // The part's spark shows at scale 0 and grows to 1.5 in 0.2 s (a running pop is
  // dropped first); HideFinishedSparks hides each spark whose pop is over.
  void PopSpark(int part);
  void HideFinishedSparks();
  // The part's fire shown and looped.
  void LightFire(int part);

  // Gun damage flash: the damaged picture at full opacity, 1 s, then a 1 s fade
  // out. EndFinishedGunFlash hides it once the fade is over and tells so, once.
  void FlashGunDamage();
  bool EndFinishedGunFlash();

  // Shown and played once in mode at 15 frames per second.
  void Play(eSheet sheet, eMobSpriteAnimPlay mode);
  // Shown on its current frame, not stepping.
  void Show(eSheet sheet);
  // Stepping stopped; hidden as well with bHide.
  void Stop(eSheet sheet, bool bHide);
  bool IsAtFirstFrame(eSheet sheet) const;
  bool IsAtLastFrame(eSheet sheet) const;
  bool IsVisible(eSheet sheet) const;
  // The explosion stands in the ship's own space, not the base's.
  void PlaceExplosion(const engine::Vec2& at);

  CMobSprite* GetBase() const { return m_pBase; }
  CMobSprite* GetLights() const { return m_pLights; }
  CMobSprite* GetDoorPicture(int door, int state) const;
  CMobSprite* GetSpark(int part) const;
  CMobSpriteSheet* GetDoorPortal(int door) const;
  CMobSprite* GetGunDamaged() const { return m_pGunDamaged; }
  CMobSpriteSheet* GetFire(int part) const;
  CMobSpriteSheet* GetSheet(eSheet sheet) const;

 private:
  bool CreateBase(engine::Node* ship);
  bool CreateDoors();
  bool CreateSparks();
  bool CreateGun();
  bool CreateExplosion(engine::Node* ship);
  void CreateEffects();
  static void DropEffect(engine::Action*& effect);

  CMobSprite* m_pBase = nullptr;
  CMobSprite* m_pLights = nullptr;
  CMobSprite* m_pDoorPictures[kDoors][kDoorPictures] = {};
  CMobSprite* m_pSparks[kParts] = {};
  CMobSpriteSheet* m_pDoorPortals[kDoors] = {};
  CMobSpriteSheet* m_pSheets[kNumSheets] = {};
  CMobSprite* m_pGunDamaged = nullptr;
  CMobSpriteSheet* m_pFires[kParts] = {};

  engine::Action* m_pSparkPops[kParts] = {};  // while one runs
  engine::Action* m_pGunFlash = nullptr;
  // Made with the pictures and run again at every hit, so a hit allocates nothing.
  engine::Action* m_pSparkEffects[kParts] = {};
  engine::Action* m_pGunFlashEffect = nullptr;
};
