#pragma once
// A stand-in player, for tests and the desktop's --autoplay: each frame it taps the
// zibble nearest the bottom line, once it has seen that zibble for the reaction
// delay, and misses on purpose at the miss rate. It never taps the zibbles that
// hurt when touched (spike flyers, laser shots) and skips a target with one of
// them under the finger. A hint on screen is tapped away, and each popup once it
// has landed: intro and story-end pages closed, a counted summary left with
// "next" (won story level) or "replay", the share popup closed. With no zibble
// to tap during the boss battle it hits the mothership's doors and gun.
//
// Taps go through the engine's touch dispatcher like a finger, so the game scene
// handles them as it handles the player's. The player's own random source is
// seeded from the config: the same seed and the same game give the same taps; the
// game's random numbers (MobRand) are left alone.
#include <random>

#include "engine/Object.h"
#include "engine/Types.h"

class CSceneGame;
class CZibble;

struct SAutoPlayerConfig {
  float fReactionDelay = 0;  // seconds a zibble must have been on the field
  float fMissRate = 0;       // 0..1: share of taps that land beside the target
  float fTapInterval = 0;    // seconds at least between two taps (0: every frame)
  unsigned nSeed = 1;
  bool bDismissHints = true;
  bool bClosePopups = true;

  // A player who reacts like a quick human: not at once, not every frame, and now
  // and then beside the target (the hosts' --autoplay).
  static SAutoPlayerConfig QuickHuman();
};

class CAutoPlayer : public engine::Object {
 public:
  // Touch id of the player's taps (the mouse and the first finger use 0).
  static constexpr int kTouchId = 77;
  static constexpr int kMaxTracked = 512;

  explicit CAutoPlayer(const SAutoPlayerConfig& config = {});
  ~CAutoPlayer() override;

  // Plays on every frame of the director (a per-frame schedule) until Stop.
  void Start();
  void Stop();
  bool IsPlaying() const { return m_bPlaying; }

  // One frame of the player; dt in seconds.
  void Tick(float dt);

  int GetTaps() const { return m_nTaps; }
  int GetMisses() const { return m_nMisses; }
  const SAutoPlayerConfig& GetConfig() const { return m_config; }

  // The game scene in the running scene, or null.
  static CSceneGame* FindGameScene();
  // Taps the button that moves the game scene's popup on, when one is waiting
  // for a press; true when it tapped.
  static bool ClosePopup();

 private:
  // The zibble to tap now and where (engine space); null when none qualifies.
  CZibble* ChooseTarget(engine::Vec2& where);
  void TrackSightings();
  bool IsSeenLongEnough(int index) const;
  void Tap(const engine::Vec2& where);
  static void TapAt(const engine::Vec2& where);

  SAutoPlayerConfig m_config;
  std::minstd_rand m_random;
  bool m_bPlaying = false;
  float m_fClock = 0;
  float m_fLastTap = -1e9f;
  int m_nTaps = 0;
  int m_nMisses = 0;
  // When each listed zibble was first seen alive, by its place in the list.
  const CZibble* m_pSeen[kMaxTracked] = {};
  float m_fSeenAt[kMaxTracked] = {};
};
