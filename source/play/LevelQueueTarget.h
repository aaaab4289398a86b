#pragma once
// What queuing a level needs from the creatures: their atlases cached once per
// kind, and each zibble put in the zibble manager's queue. The game scene hands
// QueueLevel an adapter over CZibble::cacheAnimations and
// CZibbleManager::QueueZibble.
class CLevelQueueTarget {
 public:
  virtual ~CLevelQueueTarget() = default;
  virtual void CacheAnimations(int type) = 0;
  // False when the zibble was refused (queue full).
  virtual bool QueueZibble(int type, float delay) = 0;
};
