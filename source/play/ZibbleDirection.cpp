/*
 * Picks a zibble's next velocity, the time to hold it and the slot that shows it from its kind,
 * place and last course. ChooseZibbleDirection starts from a standing result, then either fills in
 * a fixed course or lets a helper draw one. The draws come from the game's random sequence, so
 * adding, dropping or reordering one changes later choices too. Here y grows downwards, so a
 * positive y velocity leads towards the bottom line.
 */
#include "play/ZibbleDirection.h"

#include "zidoda/MobRandom.h"

namespace {

constexpr float kFieldWidth = 768.0f;
constexpr float kBottomLine = 960.0f;

// r() mod n as a fraction: (r() mod n) / 100.
float RandPercent(unsigned n) { return static_cast<float>(MobRand() % n) / 100.0f; }

bool CoinFlipLeft() { return MobRandom(101) <= 49; }

// Diagonally down towards dirX (+1 right, -1 left); up instead once at the bottom.
engine::Vec2 Diagonal(float dirX, const SZibbleCourse& c) {
  // At speed 30 each axis gets 172.08, a path of about 243 units per second, close to the 240 of
  // going straight.
  const float v = kZibbleDiagonalFactor * c.m_nSpeed;
  const float vy = c.m_ptPos.y >= kBottomLine - c.m_nRadius ? -v : v;
  return {dirX * v, vy};
}

// Slot of the ground walkers: sideways near an edge, else keep or change the walk.
int WalkerSlot(const SZibbleCourse& c) {
  const float x = c.m_ptPos.x;
  // With a radius of 64 the margins are 128 wide: left of 128 it walks right, beyond 640 it walks
  // left.
  if (x < 2.0f * c.m_nRadius) return eZibbleAnimRight;
  if (x > kFieldWidth - 2.0f * c.m_nRadius) return eZibbleAnimLeft;
  if (c.m_nPrevSlot == eZibbleAnimLeft || c.m_nPrevSlot == eZibbleAnimRight) {
    // A sideways walker goes forward on draws of 50 to 99 and otherwise keeps its side, so away
    // from the edges it never swaps left for right directly.
    return MobRand() % 100 > 49 ? eZibbleAnimForward : c.m_nPrevSlot;
  }
  // Relies on forward, left and right being neighbours in the slot order.
  return eZibbleAnimForward + static_cast<int>(MobRand() % 3);
}

engine::Vec2 WalkVelocity(int slot, int speed) {
  const float straight = kZibbleStraightFactor * speed;
  const float diagonal = kZibbleDiagonalFactor * speed;
  switch (slot) {
    case eZibbleAnimForward: return {0, straight};
    case eZibbleAnimLeft: return {-diagonal, diagonal};
    case eZibbleAnimRight: return {diagonal, diagonal};
    default: return {0, 0};
  }
}

void Hop(const SZibbleCourse& c, SZibbleDirection& d) {
  d.m_nSlot = eZibbleAnimForward;
  // The velocity stays at the caller's zero, so the next call finds no previous velocity and hops
  // again.
  if (c.m_ptPrevVel != engine::Vec2(0, 0)) {  // rest between hops
    d.m_fMoveTime = 0.6f;
    return;
  }
  d.m_fMoveTime = RandPercent(100) * 0.2f + 0.4f;
  const float x = c.m_ptPos.x;
  const float r = static_cast<float>(c.m_nRadius);
  if (x < r) {
    d.m_ptVel = Diagonal(1, c);
  } else if (x > kFieldWidth - r) {
    d.m_ptVel = Diagonal(-1, c);
  } else {
    const float s = kZibbleStraightFactor * c.m_nSpeed;
    d.m_ptVel.x = (RandPercent(70) + 0.3f) * s;
    if (CoinFlipLeft()) d.m_ptVel.x = -d.m_ptVel.x;
    d.m_ptVel.y = (RandPercent(60) + 0.4f) * s;
  }
  // Land inside the field.
  const float landing = x + d.m_ptVel.x * d.m_fMoveTime;
  // The distance to the margin becomes the speed. As a hop lasts less than 0.6 seconds, it ends
  // short of the margin: at x 100 with radius 90 the speed is -10.
  if (landing < r) d.m_ptVel.x = r - x;
  if (landing > kFieldWidth - r) d.m_ptVel.x = (kFieldWidth - r) - x;
}

void Jump(const SZibbleCourse& c, SZibbleDirection& d) {
  d.m_bSwoosh = true;
  d.m_fMoveTime = static_cast<float>(MobRandom(101)) / 100.0f * 0.4f + 1.0f;
  d.m_nSlot = eZibbleAnimForward;
  const float x = c.m_ptPos.x;
  const float r = static_cast<float>(c.m_nRadius);
  if (x < r + 128.0f) {
    d.m_ptVel = Diagonal(1, c);
  } else if (x > 640.0f - r) {
    d.m_ptVel = Diagonal(-1, c);
  } else {
    const float s = kZibbleStraightFactor * c.m_nSpeed;
    d.m_ptVel.x = (RandPercent(60) + 0.4f) * s;
    if (CoinFlipLeft()) d.m_ptVel.x = -d.m_ptVel.x;
    d.m_ptVel.y = (RandPercent(80) + 0.2f) * s;
    // The number is drawn only past y 256, so the height also decides how many draws a jump uses.
    if (c.m_ptPos.y > 256.0f && MobRandom(101) <= 19) d.m_ptVel.y = -d.m_ptVel.y;
  }
}

void Teleporter(const SZibbleCourse& c, SZibbleDirection& d) {
  d.m_fMoveTime = static_cast<float>(MobRand() & 1) / 10.0f + 0.3f;
  if (MobRand() % 100 > 24) {
    const float x = c.m_ptPos.x;
    d.m_nSlot = x < 128.0f ? eZibbleAnimRight : x > 640.0f ? eZibbleAnimLeft : WalkerSlot(c);
    d.m_ptVel = WalkVelocity(d.m_nSlot, c.m_nSpeed);
  } else {
    // Only the slot and the flag change; the velocity is still zero, so it stands for the 0.3 or
    // 0.4 seconds.
    d.m_nSlot = eZibbleAnimIdle;
    d.m_bIdle = true;
  }
}

}  // namespace

SZibbleDirection ChooseZibbleDirection(eZibbleType type, const SZibbleCourse& c) {
  // Slot -1 means none chosen yet and becomes forward at the end.
  SZibbleDirection d{{0, 0}, 0.0f, -1, false, false};
  const float straight = kZibbleStraightFactor * c.m_nSpeed;
  switch (type) {
    case eZibbleSaucer:
      Hop(c, d);
      break;
    case eZibbleSplitter:
    case eZibbleLaserShot:
      // At the table's speed of 6 the splitter covers 48 * 20 = 960 units in this time, the full
      // way down to the bottom line.
      d.m_fMoveTime = 20.0f;
      d.m_nSlot = eZibbleAnimForward;
      d.m_ptVel = {0, straight};
      break;
    case eZibbleSpiked:
      d.m_fMoveTime = 40.0f;
      d.m_nSlot = eZibbleAnimForward;
      // It crosses away from its starting side: from left of the field to the right, from
      // elsewhere to the left.
      d.m_ptVel = {c.m_ptPos.x < 0 ? straight : -straight, 0};
      break;
    case eZibbleTeleporter:
      Teleporter(c, d);
      break;
    case eZibbleJumpSaucer:
      Jump(c, d);
      break;
    default:
      d.m_fMoveTime = RandPercent(100) * 0.6f + 0.6f;
      d.m_nSlot = WalkerSlot(c);
      d.m_ptVel = WalkVelocity(d.m_nSlot, c.m_nSpeed);
      break;
  }
  if (d.m_nSlot < 0) d.m_nSlot = eZibbleAnimForward;
  return d;
}
