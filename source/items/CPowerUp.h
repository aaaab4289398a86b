#pragma once
// One item node of the level's pool. Dropped (Start), it runs an intro, an active
// phase counted in seconds or in uses, and an outro, then waits in the pool (state
// 0) for the next drop. Its clock waits while it is held (dropped but the game not
// yet resumed, or paused) and, for some items, until an event starts it (a zibble
// steps into the gum, the finger sprays). The item manager drives update() and
// applies the item's effect to the zibbles; the engine does not schedule it.
//
// The node itself stays at its parent's origin. Its three animations (children,
// one visible at a time) stand at the item's screen point (engine space, y up);
// hand-held items also show a counter label 40 design units below their icon.
#include "items/PowerUpType.h"
#include "core/StateTable.h"
#include "engine/Node.h"
#include "engine/Types.h"
#include "zidoda/CMobSpriteAnimation.h"

namespace engine {
class LabelBMFont;
}
class CMobSpriteSheet;

class CPowerUp : public engine::Node {
 public:
  // States of update(); Enter states run once and move on.
  enum eState {
    kStateInPool = 0,
    kStateIntroEnter = 1,
    kStateIntro = 2,
    kStateIdleEnter = 3,
    kStateIdle = 4,
    kStateOutroEnter = 5,
    kStateOutro = 6,
  };

  // Looping sounds one item can keep running.
  static constexpr int kMaxLoopSounds = 3;
  // Frames per second of every item animation.
  static constexpr int kAnimFps = 15;

  // An autoreleased item, registered in the item manager's pool; null for a type
  // outside 0..10.
  static CPowerUp* create(ePowerUpType type);

  CPowerUp();
  ~CPowerUp() override;
  bool initWithType(ePowerUpType type);

  // Drops the item at the screen point p (engine space); fan, pencil and
  // firecracker take their fixed places. Active and held from here.
  void Start(const engine::Vec2& p);
  // Ends it at once: sounds off, animations stopped and hidden, back to the pool.
  void Stop();
  // Holds the clock and effects and stops the animation of the current phase;
  // Resume lets them go on and continues that animation where it stood.
  void Pause();
  void Resume();
  void SetDelayedStart(bool bDelayed) { m_bDelayedStart = bDelayed; }
  // One use of a mallet or shoe; its last use starts the outro.
  void updateCount();

  // Move the animations (and the counter label, 40 design units lower).
  void setPosition(const engine::Vec2& p) override;
  using engine::Node::setPosition;
  void setPositionX(float x) override;
  void setPositionY(float y) override;
  // The active animation's position (where the item acts), else the node's.
  engine::Vec2 getPosition() const override;

  // Per tick; dt is clamped to 1/30 s.
  void update(float dt) override;

  ePowerUpType GetType() const { return m_eType; }
  int GetState() const { return m_nState; }
  int GetAmount() const { return m_nAmount; }
  int GetUses() const { return m_nUses; }
  float GetElapsed() const { return m_fElapsed; }
  bool IsActive() const { return m_bActive; }
  bool IsHeld() const { return m_bHeld; }
  bool IsDelayedStart() const { return m_bDelayedStart; }
  bool IsHandHeld() const { return m_bHandHeld; }
  bool CountsUses() const { return m_bCountsUses; }
  CMobSpriteSheet* GetAnimation(int phase) const;
  engine::LabelBMFont* GetCountLabel() const { return m_pCountLabel; }

 private:
  static const StateTable<CPowerUp> s_States;

  void OnStateIntroEnter(float dt);
  void OnStateIntro(float dt);
  void OnStateIdleEnter(float dt);
  void OnStateIdle(float dt);
  void OnStateOutroEnter(float dt);
  void OnStateOutro(float dt);

  // The phase (ePowerUpPhase) the state belongs to.
  int CurrentPhase() const;
  // Shows the animation and plays it in its own mode, unless the item is held
  // (Resume starts it then).
  void PlayPhase(int phase);
  void HidePhase(int phase);
  void StopAnimations();
  void PlayLoopSound(int sound);
  void StopLoopSounds();
  void ShowCount(int count);
  bool CreateCountLabel();
  // Fades the still image out over the fade time; true once it has gone.
  bool FadeOut(CMobSpriteSheet* image, float dt);
  // Back to the pool.
  void End();

  ePowerUpType m_eType = ePowerUpNone;
  int m_nAmount = 0;
  bool m_bActive = false;
  bool m_bHeld = false;
  bool m_bDelayedStart = false;
  bool m_bHandHeld = false;
  bool m_bCountsUses = false;
  int m_nState = kStateInPool;
  float m_fElapsed = 0;
  float m_fFadeTime = 0;
  float m_fFadeLeft = 0;
  int m_nUses = 0;
  int m_nShownCount = -1;
  unsigned int m_nLoopSoundIds[kMaxLoopSounds] = {};
  CMobSpriteSheet* m_pAnim[3] = {};
  eMobSpriteAnimPlay m_eAnimMode[3] = {};
  engine::LabelBMFont* m_pCountLabel = nullptr;
};
