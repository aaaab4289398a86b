/*
 * Keeps callbacks in registration order and runs them in passes over a snapshot, so a callback may
 * add, replace or remove entries or even start another pass. Removal only marks an entry dead;
 * compact later drops it from entries_ and, when nothing else holds it, keeps it in spare_ for add
 * to refill. compact does nothing while a pass is running, and the outermost run catches up at its
 * end.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

void Scheduler::schedule(Object* target, const std::string& key, Callback fn, float interval,
                         bool paused) {
  add(target, nullptr, key, std::move(fn), interval, paused);
}

void Scheduler::schedule(Node* target, const std::string& key, Callback fn, float interval,
                         bool paused) {
  add(target, target, key, std::move(fn), interval, paused);
}

void Scheduler::reserve(size_t count) {
  while (spare_.size() < count) spare_.push_back(std::make_shared<Entry>());
  // Every entry is in one of the two lists, so either may come to hold them all.
  const size_t total = entries_.size() + spare_.size();
  entries_.reserve(total);
  spare_.reserve(total);  // the pass's snapshot follows at the start of the next pass
}

void Scheduler::add(Object* target, Node* node, const std::string& key, Callback fn,
                    float interval, bool paused) {
  if (!target || !fn) return;
  // A pause() on the target is remembered for later callbacks; the paused argument affects this
  // entry alone.
  paused = paused || targetPaused(target);
  EntryPtr entry;
  if (spare_.empty()) {
    entry = std::make_shared<Entry>();
  } else {
    entry = std::move(spare_.back());
    spare_.pop_back();
  }
  // A recycled entry still carries values from its last use, so each field is set again.
  entry->target = target;
  entry->node = node;
  entry->key = key;
  entry->fn = std::move(fn);
  entry->interval = interval < 0 ? 0 : interval;
  entry->paused = paused;
  entry->accumulated = 0;
  entry->alive = true;
  // Replacing keeps the place; the old entry object lives on for a pass running it.
  for (EntryPtr& e : entries_) {
    if (e->alive && e->target == target && e->key == key) {
      e->alive = false;
      e = std::move(entry);
      return;
    }
  }
  entries_.push_back(std::move(entry));
}

bool Scheduler::targetPaused(const Object* target) const {
  return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

void Scheduler::unschedule(const Object* target, const std::string& key) {
  // The handle from find ends with this if statement, so compact can see a use count of 1 and
  // recycle the entry.
  if (EntryPtr e = find(target, key)) e->alive = false;
  compact();
}

void Scheduler::unscheduleAll(const Object* target) {
  for (const EntryPtr& e : entries_)
    if (e->target == target) e->alive = false;
  // Forgets the pause as well, or a later object at the same address would start paused.
  pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target),
                       pausedTargets_.end());
  compact();
}

bool Scheduler::isScheduled(const Object* target, const std::string& key) const {
  return find(target, key) != nullptr;
}

bool Scheduler::isScheduled(const Object* target) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const EntryPtr& e) { return e->alive && e->target == target; });
}

void Scheduler::pause(const Object* target) {
  if (!targetPaused(target)) pausedTargets_.push_back(target);
  for (const EntryPtr& e : entries_)
    if (e->alive && e->target == target) e->paused = true;
}

void Scheduler::resume(const Object* target) {
  pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target),
                       pausedTargets_.end());
  for (const EntryPtr& e : entries_)
    if (e->alive && e->target == target) e->paused = false;
}

bool Scheduler::isPaused(const Object* target, const std::string& key) const {
  EntryPtr e = find(target, key);
  return e && e->paused;
}

void Scheduler::runPerFrame(float dt) { run(false, dt); }

void Scheduler::runIntervals(float dt) { run(true, dt); }

void Scheduler::run(bool intervals, float dt) {
  // A callback may add or remove entries: the pass runs over a snapshot.
  std::vector<EntryPtr> nested;
  // A nested pass gets its own vector, since the outer loop is still walking pass_.
  std::vector<EntryPtr>& pass = passDepth_ == 0 ? pass_ : nested;
  if (passDepth_ == 0 && pass.capacity() < entries_.capacity()) pass.reserve(entries_.capacity());
  pass.assign(entries_.begin(), entries_.end());
  ++passDepth_;
  for (const EntryPtr& e : pass) {
    // Tested at each turn because an earlier callback in this pass may have removed or paused the
    // entry.
    if (!e->alive || e->paused || (e->interval > 0) != intervals) continue;
    if (e->node && !e->node->isRunning()) continue;
    if (!intervals) {
      e->fn(dt);
      continue;
    }
    e->accumulated += dt;
    // With interval 0.5 and dt 0.2 the sums run 0.2, 0.4, 0.6: the third pass fires with 0.6, and
    // the extra 0.1 is not carried over. The tolerance keeps a small rounding error from delaying
    // the call by a frame.
    if (e->accumulated + kTolerance < e->interval) continue;
    const float sum = static_cast<float>(e->accumulated);
    e->accumulated = 0;
    e->fn(sum);
  }
  --passDepth_;
  // The snapshot's references must go before compact, which recycles only entries with a use count
  // of 1.
  pass.clear();
  compact();
}

Scheduler::EntryPtr Scheduler::find(const Object* target, const std::string& key) const {
  for (const EntryPtr& e : entries_)
    if (e->alive && e->target == target && e->key == key) return e;
  return nullptr;
}

void Scheduler::compact() {
  if (passDepth_ > 0) return;
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    EntryPtr& e = entries_[i];
    if (e->alive) {
      // Live entries slide down in order: with A, dead B and C, C moves to slot 1 and kept ends at
      // 2.
      if (kept != i) entries_[kept] = std::move(e);
      ++kept;
    } else if (e.use_count() == 1) {  // otherwise a replaced slot's pass still holds it
      e->fn = nullptr;                 // lets go of what the callback captured
      spare_.push_back(std::move(e));
    }
  }
  entries_.resize(kept);
}

void Scheduler::clear() {
  for (const EntryPtr& e : entries_) e->alive = false;
  pausedTargets_.clear();
  compact();
}

}  // namespace engine
