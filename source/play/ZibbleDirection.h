#pragma once
// How a zibble picks its next course: velocity (design units per second), how
// long to keep it and which animation slot shows it. Draws from MobRand and
// MobRandom, so the choice follows the game's random sequence.
#include "play/ZibbleTable.h"
#include "engine/Types.h"

struct SZibbleCourse {
  engine::Vec2 m_ptPos;      // where it stands
  engine::Vec2 m_ptPrevVel;  // its velocity until now
  int m_nPrevSlot;           // the slot shown until now, -1 none
  int m_nSpeed;
  int m_nRadius;
};

struct SZibbleDirection {
  engine::Vec2 m_ptVel;
  float m_fMoveTime;
  int m_nSlot;
  bool m_bIdle;     // a teleporter stopping to idle
  bool m_bSwoosh;   // a jumping saucer's swoosh
};

SZibbleDirection ChooseZibbleDirection(eZibbleType type, const SZibbleCourse& course);

// Design units per second for a speed going straight, and per axis going diagonally.
constexpr float kZibbleStraightFactor = 8.0f;
constexpr float kZibbleDiagonalFactor = 5.736f;
