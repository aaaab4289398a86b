#pragma once
// The eleven items the player can buy and drop during play, numbered as the item
// list, the item popup and the save-free game logic number them.

enum ePowerUpType {
  ePowerUpNone = -1,
  ePowerUpGum = 0,
  ePowerUpHealth1 = 1,      // +20 health when it ends
  ePowerUpPencil = 2,       // a line zibbles cannot cross
  ePowerUpCamera = 3,       // stuns the walkers
  ePowerUpMallet = 4,
  ePowerUpKnife = 5,
  ePowerUpSpray = 6,
  ePowerUpHealth2 = 7,      // full health when it ends
  ePowerUpShoe = 8,
  ePowerUpFan = 9,
  ePowerUpFirecracker = 10,
};

constexpr int kNumPowerUpTypes = 11;

inline bool IsValidPowerUpType(int type) { return type >= ePowerUpGum && type < kNumPowerUpTypes; }

// Only one of these is in hand at a time.
inline bool IsHandPowerUp(int type) {
  return type == ePowerUpMallet || type == ePowerUpKnife || type == ePowerUpSpray || type == ePowerUpShoe;
}
// Only one of these lies across the field at a time.
inline bool IsLinePowerUp(int type) { return type == ePowerUpPencil || type == ePowerUpFan; }
inline bool IsHealthPowerUp(int type) { return type == ePowerUpHealth1 || type == ePowerUpHealth2; }
