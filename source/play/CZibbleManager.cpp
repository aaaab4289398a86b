/*
 * Turns a level's queue into running zibbles, drives them every tick and applies taps, items and
 * blasts to them. Queuing has to come before Prepare, which fills a pool from the queue, and the
 * queue waits until Init has supplied a layer. The list and the pool are packed arrays: each
 * removal closes its gap, so the loops use entries below the count without null checks. Group
 * operations walk the list in order and leave hit tests and state changes to the zibbles
 * themselves.
 */
#include "play/CZibbleManager.h"

#include "play/CDecalManager.h"
#include "play/CZibble.h"
#include "play/ZibbleItems.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/ProcessSingleton.h"
#include "zidoda/MobLayout.h"

using namespace ZidOda;

// Created on first use; its objects reach it from their destructors.
CZibbleManager* CZibbleManager::GetManager() { return engine::ProcessSingleton<CZibbleManager>::get(); }

void CZibbleManager::DestroyManager() { engine::ProcessSingleton<CZibbleManager>::destroy(); }

CZibbleManager::CZibbleManager() = default;

CZibbleManager::~CZibbleManager() { RemoveAll(); }

void CZibbleManager::Init(engine::Node* layer) {
  m_bInit = true;
  m_pLayer = layer;
}

bool CZibbleManager::QueueZibble(eZibbleType type, float delay) {
  // Checking the type here lets CreateQueued and Prepare cast the stored int back to the enum
  // without a test of their own.
  if (!IsValidZibbleType(type) || m_nQueued >= kMaxQueued) return false;
  m_Queue[m_nQueued].m_nType = type;
  m_Queue[m_nQueued].m_fDelay = delay;
  ++m_nQueued;
  return true;
}

CZibble* CZibbleManager::CreateZibble(eZibbleType type, float delay) {
  // Tested before anything is built, because a created zibble also needs a slot in this list.
  if (m_nZibbles >= kMaxZibbles) return nullptr;
  return CZibble::create(type, delay);
}

bool CZibbleManager::Add(CZibble* zibble) {
  if (!zibble || m_nZibbles >= kMaxZibbles) return false;
  m_pZibbles[m_nZibbles++] = zibble;
  return true;
}

int CZibbleManager::IndexOf(const CZibble* zibble) const {
  // Pointers are only compared, not followed, so null or a zibble in the middle of its destruction
  // can be looked up.
  for (int i = 0; i < m_nZibbles; ++i) {
    if (m_pZibbles[i] == zibble) return i;
  }
  return -1;
}

void CZibbleManager::Unlist(int index) {
  // Shifts the later entries down instead of moving the last one in, which keeps the list in
  // creation order; Collide depends on that order to choose its zibble.
  for (int i = index; i + 1 < m_nZibbles; ++i) m_pZibbles[i] = m_pZibbles[i + 1];
  m_pZibbles[--m_nZibbles] = nullptr;
}

bool CZibbleManager::Remove(CZibble* zibble) {
  const int index = IndexOf(zibble);
  if (index < 0) return false;
  // Off the list first: leaving the parent may destroy the zibble, and its own Forget then finds
  // nothing to do.
  Unlist(index);
  zibble->removeFromParent(true);
  return true;
}

void CZibbleManager::Forget(CZibble* zibble) {
  const int index = IndexOf(zibble);
  if (index >= 0) Unlist(index);
}

CZibble* CZibbleManager::GetZibble(int index) const {
  return index >= 0 && index < m_nZibbles ? m_pZibbles[index] : nullptr;
}

void CZibbleManager::update(float dt) {
  // Runs ahead of both passes, so a zibble created now is tested against the clouds and updated in
  // this same tick.
  if (m_pLayer && m_nQueued > 0) CreateQueued();
  for (int i = 0; i < m_nZibbles; ++i) CrushInSprayClouds(m_pZibbles[i]);
  // Young and shots listed during this pass are updated in it too.
  for (int i = 0; i < m_nZibbles; ++i) m_pZibbles[i]->update(dt);
}

void CZibbleManager::CreateQueued() {
  // The level's timing lives in each zibble's start delay; an entry the full
  // list refused waits, delay cleared, and is tried again next tick.
  int kept = 0;
  // Refused entries are packed to the front in place; kept never passes i, so no unread entry is
  // overwritten. With five queued and room for three, entries 3 and 4 move to slots 0 and 1, slots
  // 2 to 4 are reset and two remain queued.
  for (int i = 0; i < m_nQueued; ++i) {
    SQueued entry = m_Queue[i];
    CZibble* zibble = CreateZibble(static_cast<eZibbleType>(entry.m_nType), entry.m_fDelay);
    // The call above has already used the real delay; only the copy kept for a retry loses it.
    entry.m_fDelay = 0;
    if (zibble) {
      m_pLayer->addChild(zibble);
      zibble->Start();
    } else {
      m_Queue[kept++] = entry;
    }
  }
  for (int i = kept; i < m_nQueued; ++i) m_Queue[i] = SQueued();
  m_nQueued = kept;
}

void CZibbleManager::CrushInSprayClouds(CZibble* zibble) {
  const eZibbleType type = zibble->GetType();
  if (!zibble->IsAlive() || type == eZibbleSaucer || type == eZibbleSpiked ||
      type == eZibbleJumpSaucer || type == eZibbleLaserShot) {
    return;
  }
  CDecalManager* decals = CDecalManager::GetManager();
  engine::Vec2 cloud, second;
  for (bool found = decals->GetFirstBugSpray(cloud, second); found;
       found = decals->GetNextBugSpray(cloud, second)) {
    // From screen pixels with y up to design space with y down: at a vertical scale of 0.5, a
    // cloud at y 100 lies at 1024 - 200 = 824.
    const engine::Vec2 first(cloud.x / g_fContentScaleX, 1024.0f - cloud.y / g_fContentScaleY);
    if (zibble->IsWithinLineSegment(first, second)) {
      // One crush per tick is the limit, however many clouds overlap the zibble.
      zibble->Crush();
      return;
    }
  }
}

void CZibbleManager::StartAll() {
  for (int i = 0; i < m_nZibbles; ++i) m_pZibbles[i]->Start();
}

void CZibbleManager::StopAll() {
  for (int i = 0; i < m_nZibbles; ++i) m_pZibbles[i]->Stop();
}

void CZibbleManager::Pause() {
  for (int i = 0; i < m_nZibbles; ++i) {
    if (m_pZibbles[i]->IsAlive()) m_pZibbles[i]->Pause();
  }
}

void CZibbleManager::Resume() {
  for (int i = 0; i < m_nZibbles; ++i) {
    if (m_pZibbles[i]->IsAlive()) m_pZibbles[i]->Resume();
  }
}

void CZibbleManager::Stun() {
  for (int i = 0; i < m_nZibbles; ++i) m_pZibbles[i]->Stun();
}

bool CZibbleManager::Collide(engine::Vec2 touch) {
  for (int i = 0; i < m_nZibbles; ++i) {
    // List order decides between overlapping zibbles, not which one is drawn in front; one that
    // refuses the tap lets it go on to the next.
    if (m_pZibbles[i]->Collide(touch)) return true;
  }
  return false;
}

bool CZibbleManager::IsWithinRadius(const engine::Vec2& touch, int r) {
  for (int i = 0; i < m_nZibbles; ++i) {
    if (m_pZibbles[i]->IsAlive() && m_pZibbles[i]->IsWithinRadius(touch, r)) return true;
  }
  return false;
}

bool CZibbleManager::DamageWithinRadius(const engine::Vec2& touch, int r) {
  bool any = false;
  for (int i = 0; i < m_nZibbles; ++i) {
    CZibble* zibble = m_pZibbles[i];
    // Crush stands last so that it runs only for a live zibble in range, and a refused hit does
    // not count towards the result.
    if (zibble->IsAlive() && zibble->IsWithinRadius(touch, r) && zibble->Crush()) any = true;
  }
  return any;
}

bool CZibbleManager::KillWithinRadius(const engine::Vec2& touch, int r, bool burn) {
  bool any = false;
  for (int i = 0; i < m_nZibbles; ++i) {
    CZibble* zibble = m_pZibbles[i];
    if (zibble->IsAlive() && zibble->IsWithinRadius(touch, r) && zibble->Kill(burn)) any = true;
  }
  return any;
}

bool CZibbleManager::DamageWithinLineSegment(const engine::Vec2& a, const engine::Vec2& b) {
  const bool spray = IsZibbleItemActive(kItemSpray);
  bool any = false;
  for (int i = 0; i < m_nZibbles; ++i) {
    CZibble* zibble = m_pZibbles[i];
    const eZibbleType type = zibble->GetType();
    if (spray && (type == eZibbleSaucer || type == eZibbleJumpSaucer)) continue;
    if (zibble->IsAlive() && zibble->IsWithinLineSegment(a, b) && zibble->Crush()) any = true;
  }
  return any;
}

void CZibbleManager::ApplyPowerUp(CPowerUp* item) {
  if (!item) return;
  for (int i = 0; i < m_nZibbles; ++i) {
    if (m_pZibbles[i]->IsAlive()) m_pZibbles[i]->ApplyPowerUp(item);
  }
}

void CZibbleManager::Prepare() {
  // Empties the pool first, so calling this again rebuilds it instead of adding to it.
  ReleasePrepared();
  for (int i = 0; i < m_nQueued; ++i) PrepareSome(static_cast<eZibbleType>(m_Queue[i].m_nType), 1);
  // A second pass, so that if room runs out the extras are missing and not the queued zibbles. Two
  // splitters and one big gunner give 3 queued kinds, 6 walkers and 12 shots, 21 in all.
  for (int i = 0; i < m_nQueued; ++i) {
    switch (m_Queue[i].m_nType) {
      case eZibbleSplitter: PrepareSome(eZibbleWalker, 3); break;
      case eZibbleGunner: PrepareSome(eZibbleLaserShot, kShotsPerShooter); break;
      case eZibbleBigGunner: PrepareSome(eZibbleLaserShot, 2 * kShotsPerShooter); break;
      default: break;
    }
  }
}

void CZibbleManager::PrepareSome(eZibbleType type, int count) {
  // Listed and pooled zibbles share one limit, which also keeps the pool array in bounds: with 500
  // listed, at most 12 can be prepared.
  for (int n = 0; n < count && m_nZibbles + m_nPrepared < kMaxZibbles; ++n) {
    CZibble* zibble = CZibble::createUnlisted(type);
    if (!zibble) return;
    // The pool's own reference, given back by TakePrepared or ReleasePrepared.
    zibble->retain();
    m_pPrepared[m_nPrepared++] = zibble;
  }
}

CZibble* CZibbleManager::TakePrepared(eZibbleType type) {
  for (int i = m_nPrepared - 1; i >= 0; --i) {
    CZibble* zibble = m_pPrepared[i];
    if (zibble->GetType() != type) continue;
    // Pool order does not matter, so the last entry fills the gap; if the match is itself the
    // last, it is simply cleared.
    m_pPrepared[i] = m_pPrepared[--m_nPrepared];
    m_pPrepared[m_nPrepared] = nullptr;
    zibble->autorelease();  // the pool's reference, as if just created
    return zibble;
  }
  return nullptr;
}

void CZibbleManager::ReleasePrepared() {
  while (m_nPrepared > 0) {
    CZibble* zibble = m_pPrepared[--m_nPrepared];
    // Slot and count are settled before the release, which may run the zibble's destructor.
    m_pPrepared[m_nPrepared] = nullptr;
    zibble->release();
  }
}

void CZibbleManager::RemoveAll() {
  // Pooled zibbles are not on the list, so the loop below would miss them.
  ReleasePrepared();
  for (int i = 0; i < m_nQueued; ++i) m_Queue[i] = SQueued();
  m_nQueued = 0;
  // From the back, each zibble already off the list before its parent lets go
  // of it (which may destroy it).
  while (m_nZibbles > 0) {
    CZibble* zibble = m_pZibbles[--m_nZibbles];
    m_pZibbles[m_nZibbles] = nullptr;
    zibble->removeFromParent(true);
  }
  m_pLayer = nullptr;
  // Comes last, once the pool and the list have let go of their zibbles and more of the media can
  // be unused.
  engine::Director::get().purgeCaches();
}
