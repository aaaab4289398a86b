#pragma once
// Owner of the level's item nodes: the pool (a fixed array every CPowerUp joins
// when constructed and leaves when destroyed), which items may be active together
// (one hand item: mallet, knife, spray or shoe; one line item: pencil or fan),
// the tap radius and hit strength the mallet and shoe give, the per-tick update
// that applies every active item to the zibbles, and the stack of hand-held
// counters at the right edge.
//
// The pool does not own its items (their parents do).
#include "items/PowerUpType.h"
#include "engine/Types.h"

namespace engine {
class Node;
}
struct sPowerUpList;
class CPowerUp;

class CPowerUpManager {
 public:
  static constexpr int kMaxItems = 64;
  // Tap radius (screen units before the perspective scale) and hit points a tap
  // removes, bare-handed and with the striking items.
  static constexpr int kBareTouchRadius = 24;
  static constexpr int kBareHitStrength = 1;
  static constexpr int kMalletTouchRadius = 96;
  static constexpr int kMalletHitStrength = 10;
  static constexpr int kShoeTouchRadius = 192;
  static constexpr int kShoeHitStrength = 5;

  static CPowerUpManager* GetManager();
  // Deletes the manager with all it holds; the next GetManager makes a fresh one.
  static void DestroyManager();
  CPowerUpManager();
  virtual ~CPowerUpManager();

  // Applies every active item to the alive zibbles (unless paused), then steps it.
  virtual void update(float dt);

  // Creates each entry's pool count of items: pencils on `layer` (the play
  // layer), the others on `scene`. Nothing happens when an argument is null.
  void init(engine::Node* scene, engine::Node* layer, const sPowerUpList* list, int entries);

  // An item of the type could be dropped now: its group is free and a node of
  // the type waits in the pool.
  bool IsPowerUpAvail(ePowerUpType type) const;
  // Drops the first free node of the type at p (screen point, engine space);
  // false when refused.
  bool ActivatePowerUp(ePowerUpType type, const engine::Vec2& p);
  // Frees the item's group (and restores the bare tap) as it ends.
  void DeactivatePowerUp(CPowerUp* item);
  bool IsPowerUpActive(ePowerUpType type) const;
  CPowerUp* GetActivePowerUp(ePowerUpType type) const;

  // On every active item of the type / on that item if it is pooled and active.
  void SetDelayedStart(ePowerUpType type, bool bDelayed);
  void SetDelayedStart(CPowerUp* item, bool bDelayed);
  // One use of the active mallet or shoe.
  void updateCount();

  void StopAll();
  void Pause();
  void Resume();
  // Stacks the active hand-held items at the right edge, in pool order.
  void ManageUIPowerUps();

  // Pool bookkeeping: AddPowerUp is false beyond kMaxItems (the item is then
  // never activated); RemovePowerUp takes the item out of its parent and the pool.
  bool AddPowerUp(CPowerUp* item);
  bool RemovePowerUp(CPowerUp* item);
  // Takes an item being destroyed out of the pool.
  void Forget(CPowerUp* item);
  // Ends every item, takes every pooled item out of its parent, empties the pool,
  // frees both groups and the tap, and purges the engine's unused media. Called
  // when a level ends and when the game scene is left.
  void RemoveAll();

  int GetItemCount() const { return m_nItems; }
  CPowerUp* GetItem(int index) const;
  bool IsPaused() const { return m_bPaused; }
  bool IsHandItemActive() const { return m_bHandItemActive; }
  bool IsLineItemActive() const { return m_bLineItemActive; }
  int GetTouchRadius() const { return m_nTouchRadius; }
  int GetHitStrength() const { return m_nHitStrength; }

 private:
  int IndexOf(const CPowerUp* item) const;
  void Unlist(int index);
  // The group of the type is taken by another active item.
  bool IsGroupBusy(int type) const;
  CPowerUp* FindFree(ePowerUpType type) const;
  void RestoreBareTouch();

  int m_nItems = 0;
  CPowerUp* m_pItems[kMaxItems] = {};
  bool m_bPaused = false;
  bool m_bHandItemActive = false;
  bool m_bLineItemActive = false;
  int m_nTouchRadius = kBareTouchRadius;
  int m_nHitStrength = kBareHitStrength;
};
