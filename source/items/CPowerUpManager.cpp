/*
 * Keeps the level's item nodes in one fixed array and lends them out by type. A drop through
 * ActivatePowerUp takes the first inactive node of the type, marks its group as taken, sets the
 * tap values and starts the node; DeactivatePowerUp undoes those marks by type when the item ends.
 * In between, update applies and steps each active node. The array holds bare pointers while the
 * scene tree holds the nodes, so a node has to leave the array before it leaves its parent.
 */
#include "items/CPowerUpManager.h"

#include "items/CPowerUp.h"
#include "play/CZibbleManager.h"
#include "items/PowerUpCatalog.h"
#include "items/PowerUpTable.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/ProcessSingleton.h"
#include "zidoda/MobLayout.h"

using namespace ZidOda;

namespace {

// Design place of the hand-held stack: the first counter, then one per step down.
constexpr int kStackX = 728;
constexpr int kStackTop = 150;
constexpr int kStackStep = 80;

}  // namespace

// Created on first use; its objects reach it from their destructors.
CPowerUpManager* CPowerUpManager::GetManager() { return engine::ProcessSingleton<CPowerUpManager>::get(); }

void CPowerUpManager::DestroyManager() { engine::ProcessSingleton<CPowerUpManager>::destroy(); }

CPowerUpManager::CPowerUpManager() = default;

CPowerUpManager::~CPowerUpManager() { RemoveAll(); }

void CPowerUpManager::init(engine::Node* scene, engine::Node* layer, const sPowerUpList* list, int entries) {
  if (!scene || !layer || !list) return;
  for (int i = 0; i < entries; ++i) {
    const sPowerUpList& entry = list[i];
    if (!IsValidPowerUpType(entry.m_nType)) continue;
    const auto type = static_cast<ePowerUpType>(entry.m_nType);
    engine::Node* parent = type == ePowerUpPencil ? layer : scene;
    for (int n = 0; n < entry.m_nPoolCount; ++n) {
      // The item joins the pool through its own creation, not here. It comes back autoreleased, so
      // being added to the parent is what keeps it alive.
      if (CPowerUp* item = CPowerUp::create(type)) parent->addChild(item, GetPowerUpInfo(type).m_nZ);
    }
  }
}

// --- pool ---------------------------------------------------------------------------

bool CPowerUpManager::AddPowerUp(CPowerUp* item) {
  if (!item || m_nItems >= kMaxItems) return false;
  m_pItems[m_nItems++] = item;
  return true;
}

int CPowerUpManager::IndexOf(const CPowerUp* item) const {
  for (int i = 0; i < m_nItems; ++i) {
    if (m_pItems[i] == item) return i;
  }
  return -1;
}

// Closes the gap by shifting, which keeps the pool order that FindFree and the counter stack
// follow. With four items, taking out index 1 moves 2 and 3 down to 1 and 2 and clears slot 3. The
// index must be that of a listed item.
void CPowerUpManager::Unlist(int index) {
  for (int i = index; i + 1 < m_nItems; ++i) m_pItems[i] = m_pItems[i + 1];
  m_pItems[--m_nItems] = nullptr;
}

bool CPowerUpManager::RemovePowerUp(CPowerUp* item) {
  const int index = IndexOf(item);
  if (index < 0) return false;
  // Unlisted first, because leaving the parent may destroy the item; its call to Forget then finds
  // nothing to do. A null item never gets here, as AddPowerUp keeps null out of the array.
  Unlist(index);
  item->removeFromParent(true);
  return true;
}

void CPowerUpManager::Forget(CPowerUp* item) {
  const int index = IndexOf(item);
  if (index >= 0) Unlist(index);
}

CPowerUp* CPowerUpManager::GetItem(int index) const {
  return index >= 0 && index < m_nItems ? m_pItems[index] : nullptr;
}

void CPowerUpManager::RemoveAll() {
  // Ended first: a fan taken away mid-run would hum on, a mallet would leave its
  // radius to the next level.
  StopAll();
  // Works on a copy with the pool already emptied: an item destroyed in the last loop calls
  // Forget, which would otherwise shift the array under the loop.
  CPowerUp* items[kMaxItems];
  const int count = m_nItems;
  for (int i = 0; i < count; ++i) {
    items[i] = m_pItems[i];
    m_pItems[i] = nullptr;
  }
  m_nItems = 0;
  for (int i = 0; i < count; ++i) items[i]->removeFromParent(true);
  m_bHandItemActive = false;
  m_bLineItemActive = false;
  m_bPaused = false;
  RestoreBareTouch();
  // Comes after the nodes are taken out, so that media only they were using can be purged too.
  engine::Director::get().purgeCaches();
}

// --- activation ---------------------------------------------------------------------

bool CPowerUpManager::IsGroupBusy(int type) const {
  // Types in neither group are never busy, so several pieces of gum can lie on the field together.
  return (IsLinePowerUp(type) && m_bLineItemActive) || (IsHandPowerUp(type) && m_bHandItemActive);
}

CPowerUp* CPowerUpManager::FindFree(ePowerUpType type) const {
  for (int i = 0; i < m_nItems; ++i) {
    if (m_pItems[i]->GetType() == type && !m_pItems[i]->IsActive()) return m_pItems[i];
  }
  return nullptr;
}

bool CPowerUpManager::IsPowerUpAvail(ePowerUpType type) const {
  return !IsGroupBusy(type) && FindFree(type) != nullptr;
}

bool CPowerUpManager::ActivatePowerUp(ePowerUpType type, const engine::Vec2& p) {
  // Both refusals come before any member is changed, so a false result leaves groups and tap
  // values as they were.
  if (IsGroupBusy(type)) return false;
  CPowerUp* item = FindFree(type);
  if (!item) return false;
  if (IsLinePowerUp(type)) m_bLineItemActive = true;
  if (type == ePowerUpMallet) {
    m_nTouchRadius = kMalletTouchRadius;
    m_nHitStrength = kMalletHitStrength;
  } else if (type == ePowerUpShoe) {
    m_nTouchRadius = kShoeTouchRadius;
    m_nHitStrength = kShoeHitStrength;
  }
  if (IsHandPowerUp(type)) m_bHandItemActive = true;
  item->Start(p);
  return true;
}

void CPowerUpManager::RestoreBareTouch() {
  m_nTouchRadius = kBareTouchRadius;
  m_nHitStrength = kBareHitStrength;
}

// Goes by the type alone, without looking whether the item is running. Call it only for the item
// that is ending, or the group of another active item would be freed.
void CPowerUpManager::DeactivatePowerUp(CPowerUp* item) {
  if (!item) return;
  const ePowerUpType type = item->GetType();
  if (IsLinePowerUp(type)) m_bLineItemActive = false;
  if (type == ePowerUpMallet || type == ePowerUpShoe) RestoreBareTouch();
  if (IsHandPowerUp(type)) m_bHandItemActive = false;
}

CPowerUp* CPowerUpManager::GetActivePowerUp(ePowerUpType type) const {
  for (int i = 0; i < m_nItems; ++i) {
    if (m_pItems[i]->GetType() == type && m_pItems[i]->IsActive()) return m_pItems[i];
  }
  return nullptr;
}

bool CPowerUpManager::IsPowerUpActive(ePowerUpType type) const { return GetActivePowerUp(type) != nullptr; }

void CPowerUpManager::SetDelayedStart(ePowerUpType type, bool bDelayed) {
  for (int i = 0; i < m_nItems; ++i) {
    if (m_pItems[i]->GetType() == type && m_pItems[i]->IsActive()) m_pItems[i]->SetDelayedStart(bDelayed);
  }
}

void CPowerUpManager::SetDelayedStart(CPowerUp* item, bool bDelayed) {
  // The pool is searched by address before the item is touched, so a null or unlisted pointer is
  // never followed.
  if (IndexOf(item) >= 0 && item->IsActive()) item->SetDelayedStart(bDelayed);
}

void CPowerUpManager::updateCount() {
  for (int i = 0; i < m_nItems; ++i) {
    if (m_pItems[i]->IsActive() && m_pItems[i]->CountsUses()) m_pItems[i]->updateCount();
  }
}

// --- every tick -----------------------------------------------------------------------

void CPowerUpManager::update(float dt) {
  CZibbleManager* zibbles = CZibbleManager::GetManager();
  for (int i = 0; i < m_nItems; ++i) {
    CPowerUp* item = m_pItems[i];
    if (!item->IsActive()) continue;
    // Effects start with the drop, also while the item's own clock is held.
    if (!m_bPaused) zibbles->ApplyPowerUp(item);
    // Runs while paused as well; the item holds its own clock then. Because the effect is applied
    // first, an item still acts in the tick in which this step ends it.
    item->update(dt);
  }
}

void CPowerUpManager::StopAll() {
  for (int i = 0; i < m_nItems; ++i) {
    if (m_pItems[i]->IsActive()) m_pItems[i]->Stop();
  }
}

void CPowerUpManager::Pause() {
  m_bPaused = true;
  for (int i = 0; i < m_nItems; ++i) {
    if (m_pItems[i]->IsActive()) m_pItems[i]->Pause();
  }
}

// An item dropped during a pause is active and held from Start, so this loop sets it going as
// well.
void CPowerUpManager::Resume() {
  m_bPaused = false;
  for (int i = 0; i < m_nItems; ++i) {
    if (m_pItems[i]->IsActive()) m_pItems[i]->Resume();
  }
}

void CPowerUpManager::ManageUIPowerUps() {
  int slot = 0;
  for (int i = 0; i < m_nItems; ++i) {
    CPowerUp* item = m_pItems[i];
    if (!item->IsActive() || !item->IsHandHeld()) continue;
    item->setPositionX(static_cast<float>(MobScaleCoord(kStackX, g_fPosScaleX)));
    // The stack is measured down from the top while engine y runs up, hence the subtraction from
    // the height. Slot 0 lies 150 design units below the top, slot 1 at 150 + 80 = 230. Slots are
    // counted afresh on every call, so items close up when one above them ends.
    item->setPositionY(
        static_cast<float>(g_nHeight - MobScaleCoord(static_cast<float>(kStackTop + kStackStep * slot), g_fPosScaleY)));
    ++slot;
  }
}
