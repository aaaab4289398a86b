#pragma once
// Owner of the running level's zibbles: the queue a level announced, the list of
// every zibble created this level (fixed arrays, nothing allocated per tick), the
// per-tick update, and the group operations of taps, items and blasts.
//
// The list does not own its zibbles (their parents do). A zibble that finished
// dying stays listed, inert, until RemoveAll; one that is destroyed earlier takes
// itself off the list. A level therefore creates at most kMaxZibbles zibbles in
// all: queued ones, splitters' young, laser shots and mothership saucers.
//
// So that the first tick of play has nothing to build, Prepare (during a level's
// loading) makes the zibbles the queue will need ahead, with the young of its
// splitters and some shots for its shooters; creation takes a made one of the
// kind when there is one and builds a new one only when the pool has none.
#include "play/ZibbleTable.h"
#include "engine/Types.h"

namespace engine {
class Node;
}
class CPowerUp;
class CZibble;

class CZibbleManager {
 public:
  static constexpr int kMaxQueued = 512;
  static constexpr int kMaxZibbles = 512;

  static CZibbleManager* GetManager();
  // Deletes the manager with all it holds; the next GetManager makes a fresh one.
  static void DestroyManager();
  CZibbleManager();
  virtual ~CZibbleManager();

  // Turns the queue into zibbles on the layer (first tick after Init), crushes
  // ground zibbles in held bug-spray clouds, then updates every listed zibble.
  virtual void update(float dt);
  // Radius operations take screen pixels with y measured down from the top.
  virtual bool IsWithinRadius(const engine::Vec2& touch, int r);
  // Crushes every alive zibble within; true if any was crushed.
  virtual bool DamageWithinRadius(const engine::Vec2& touch, int r);
  // Kills (no reward) every alive zibble within; true if any was killed.
  virtual bool KillWithinRadius(const engine::Vec2& touch, int r, bool burn);
  // Design space. Saucers are spared while the bug spray is active.
  virtual bool DamageWithinLineSegment(const engine::Vec2& a, const engine::Vec2& b);
  // The first listed zibble the tap hits is crushed; at most one per tap.
  virtual bool Collide(engine::Vec2 touch);
  virtual void Stun();

  // The play layer new zibbles go on.
  void Init(engine::Node* layer);
  // False when the queue is full or the type is not a kind (nothing is queued).
  bool QueueZibble(eZibbleType type, float delay);
  // Null when the list is full.
  CZibble* CreateZibble(eZibbleType type, float delay);
  // False (not listed) when the list is full.
  bool Add(CZibble* zibble);
  // Takes the zibble off its parent and the list; false if it is not listed.
  bool Remove(CZibble* zibble);
  // Takes a zibble being destroyed off the list.
  void Forget(CZibble* zibble);

  void StartAll();
  void StopAll();
  void Pause();
  void Resume();
  void ApplyPowerUp(CPowerUp* item);
  // Empties the queue and the list (every zibble leaves its parent), forgets the
  // layer and purges the engine's unused media.
  void RemoveAll();

  // Makes, unlisted and hidden, a zibble for every queued entry, three walkers per
  // queued splitter and kShotsPerShooter shots per queued shooter (twice for the
  // big one), within what the list can still take. Call after queuing a level.
  void Prepare();
  // A prepared zibble of the kind, autoreleased and no longer pooled; null when
  // none is left.
  CZibble* TakePrepared(eZibbleType type);
  int GetPreparedCount() const { return m_nPrepared; }
  static constexpr int kShotsPerShooter = 6;

  bool IsInit() const { return m_bInit; }
  engine::Node* GetLayer() const { return m_pLayer; }
  int GetQueuedCount() const { return m_nQueued; }
  int GetZibbleCount() const { return m_nZibbles; }
  CZibble* GetZibble(int index) const;

 private:
  struct SQueued {
    int m_nType = eZibbleNone;
    float m_fDelay = 0;
  };

  void CreateQueued();
  void CrushInSprayClouds(CZibble* zibble);
  int IndexOf(const CZibble* zibble) const;
  void Unlist(int index);
  void PrepareSome(eZibbleType type, int count);
  void ReleasePrepared();

  bool m_bInit = false;
  engine::Node* m_pLayer = nullptr;
  int m_nQueued = 0;
  SQueued m_Queue[kMaxQueued];
  int m_nZibbles = 0;
  CZibble* m_pZibbles[kMaxZibbles] = {};
  int m_nPrepared = 0;
  CZibble* m_pPrepared[kMaxZibbles] = {};  // retained, unlisted
};
