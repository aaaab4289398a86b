#pragma once
// Where a level's waves go: each kind's atlases cached once, each zibble put in
// the zibble manager's queue.
#include "play/LevelQueueTarget.h"

class CZibbleQueueTarget : public CLevelQueueTarget {
 public:
  void CacheAnimations(int type) override;
  bool QueueZibble(int type, float delay) override;
};
