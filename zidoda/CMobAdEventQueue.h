#pragma once
// Completion events of the ad networks on their way to the main thread. Networks
// post from whatever thread their SDK uses; the main thread takes them in order.
// The queue is bounded: a burst beyond kCapacity drops the newest events (a
// network reports one outcome per ad, so this never happens in normal play).
#include <mutex>

#include "zidoda/MobAdEvent.h"

class CMobAdEventQueue {
 public:
  static constexpr int kCapacity = 32;

  struct sEvent {
    eMobAdEvent eEvent;
    int nValue;
  };

  static CMobAdEventQueue& Get();

  // Any thread. False when the queue was full.
  bool Post(eMobAdEvent eEvent, int nValue);
  // Main thread: the oldest event, false when none is queued.
  bool Take(sEvent* pOut);
  // Main thread: from now on (again after a director reset) `deliver` runs every
  // frame to take the queued events; the queue does not know who takes them.
  void EnsureDelivery(void (*deliver)());
  // Drops every queued event.
  void Clear();

 private:
  std::mutex m_mutex;
  sEvent m_aEvents[kCapacity] = {};
  int m_nFirst = 0;
  int m_nCount = 0;
};
