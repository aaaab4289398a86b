#pragma once
// How each item behaves and looks once dropped: hand-held or placed, what its
// amount counts, its outro fade, what its clock waits for, where it stands, its
// sounds and its three animations (intro, active, outro).
#include "items/PowerUpType.h"

enum ePowerUpPhase {
  ePowerUpPhaseIntro = 0,
  ePowerUpPhaseActive = 1,
  ePowerUpPhaseOutro = 2,
};

constexpr int kNumPowerUpPhases = 3;

// Play mode of a phase animation: an eMobSpriteAnimPlay, or 0 for a still image.
constexpr int kPowerUpStill = 0;

// A null name: the item has no animation in that phase. Names containing ".png"
// are single images of the image folder, the others atlases of the sheet folder.
struct SPowerUpAnimInfo {
  const char* m_szName;
  int m_nMode;
  float m_fScale;  // before the content scale
};

struct SPowerUpInfo {
  bool m_bHandHeld;      // a counter stacked at the right edge, not a field image
  bool m_bCountsUses;    // m_nAmount counts uses (slams), else seconds
  int m_nAmount;
  float m_fFadeTime;     // seconds of the outro fade
  bool m_bDelayedStart;  // the clock waits for an event after the drop
  bool m_bFixedPlace;    // stands at (384, m_nFixedY), wherever it was dropped
  int m_nFixedY;         // design y
  int m_nZ;              // in its parent
  int m_nLoopSound;      // sound table entry looping while active, -1 none
  int m_nActiveSound;    // played once as the active phase starts, -1 none
  float m_fShakeTime;    // screen shake set as the active phase starts, 0 none
  int m_nEndSound;       // played as the outro starts, -1 none
  int m_nHealthGain;     // health added when it ends (at most full), 0 none
  SPowerUpAnimInfo m_Anim[kNumPowerUpPhases];
};

// Design x of the items with a fixed place.
constexpr int kPowerUpFixedX = 384;

// The entry of a type 0..10.
const SPowerUpInfo& GetPowerUpInfo(ePowerUpType type);
