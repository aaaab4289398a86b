#pragma once
// The thirteen kinds of zibble: their fixed numbers and their animations.

// Kinds, in the order the level files number them (1-based there).
enum eZibbleType {
  eZibbleNone = -1,
  eZibbleWalker = 0,
  eZibbleSaucer = 1,        // moves in hops
  eZibbleSpeedy = 2,
  eZibbleYellow = 3,        // two hits
  eZibbleBlue = 4,          // three hits
  eZibbleSplitter = 5,      // becomes three walkers
  eZibbleBomber = 6,        // explodes
  eZibbleSpiked = 7,        // crossing flyer, hurts when touched bare-handed
  eZibbleGunner = 8,        // one laser per attack
  eZibbleBigGunner = 9,     // two lasers per attack
  eZibbleTeleporter = 10,
  eZibbleJumpSaucer = 11,   // moves in jumps
  eZibbleLaserShot = 12,
};

constexpr int kNumZibbleTypes = 13;

// Hit points of the kinds that taps cannot kill.
constexpr int kZibbleUnkillable = 9999;

// Animation slots; each kind has at most one animation per slot.
enum eZibbleAnimSlot {
  eZibbleAnimIdle = 0,
  eZibbleAnimTransport = 1,
  eZibbleAnimStunned = 2,
  eZibbleAnimForward = 3,   // walk forward, hover or flight
  eZibbleAnimLeft = 4,
  eZibbleAnimRight = 5,
  eZibbleAnimAttack = 6,
  eZibbleAnimEnd = 7,       // crushed or explode
};

constexpr int kNumZibbleAnimSlots = 8;

// Speed in design units per second before the movement factors (8 straight,
// 5.736 per axis diagonally); damage in health points; hit points = hits needed.
struct SZibbleKind {
  int m_nSpeed;
  int m_nDamage;
  int m_nHitPoints;
  int m_nCoins;
  int m_nRadius;   // design units
  int m_nZBase;
  bool m_bZFollowsY;
};

// Atlas base name (".plist" is appended) or image file (contains ".png"), and
// its scale before the content scale; a null name: the kind has no such slot.
struct SZibbleAnimInfo {
  const char* m_szName;
  float m_fScale;
};

bool IsValidZibbleType(int type);
// The table row of a valid kind.
const SZibbleKind& GetZibbleKind(eZibbleType type);
const SZibbleAnimInfo& GetZibbleAnimInfo(eZibbleType type, int slot);
