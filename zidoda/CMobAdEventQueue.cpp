/*
 * Carries events from any thread to a function run by the engine's scheduler, using a fixed ring
 * under a mutex.
 */
#include "zidoda/CMobAdEventQueue.h"

#include "engine/Director.h"
#include "engine/Object.h"
#include "engine/Scheduler.h"

namespace {

const char kDeliverKey[] = "deliverAdEvents";

// The scheduler's handle for the per-frame delivery; lives for the whole process.
engine::Object& deliveryTarget() {
  static engine::Object* target = new engine::Object();
  return *target;
}

}  // namespace

CMobAdEventQueue& CMobAdEventQueue::Get() {
  static CMobAdEventQueue queue;
  return queue;
}

bool CMobAdEventQueue::Post(eMobAdEvent eEvent, int nValue) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_nCount == kCapacity) return false;
  // With first at 30 and 4 events queued, the next goes to (30 + 4) % 32 = 2.
  m_aEvents[(m_nFirst + m_nCount) % kCapacity] = {eEvent, nValue};
  ++m_nCount;
  return true;
}

bool CMobAdEventQueue::Take(sEvent* pOut) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_nCount == 0) return false;
  *pOut = m_aEvents[m_nFirst];
  m_nFirst = (m_nFirst + 1) % kCapacity;
  --m_nCount;
  return true;
}

void CMobAdEventQueue::EnsureDelivery(void (*deliver)()) {
  engine::Scheduler& scheduler = engine::Director::get().getScheduler();
  // Scheduled under one fixed target and key, so repeated calls leave a single delivery in place,
  // with the function given first.
  if (scheduler.isScheduled(&deliveryTarget(), kDeliverKey)) return;
  scheduler.schedule(&deliveryTarget(), kDeliverKey, [deliver](float) { deliver(); });
}

void CMobAdEventQueue::Clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_nFirst = 0;
  m_nCount = 0;
}
