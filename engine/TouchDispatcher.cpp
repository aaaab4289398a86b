#include "engine/TouchDispatcher.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Object.h"
#include "engine/Touch.h"
#include "engine/TouchReceiver.h"

namespace engine {

namespace {
// A receiver that is also an engine object stays alive until its handler returns,
// even if the handler removes it (a button that closes its own popup).
class KeepAlive {
 public:
  explicit KeepAlive(TouchReceiver* r) : obj_(dynamic_cast<Object*>(r)) {
    if (obj_) obj_->retain();
  }
  ~KeepAlive() {
    if (obj_) obj_->release();
  }
  KeepAlive(const KeepAlive&) = delete;
  KeepAlive& operator=(const KeepAlive&) = delete;

 private:
  Object* obj_;
};
}  // namespace

TouchDispatcher::TouchDispatcher() {
  // The fingers and the lists of a dispatch (and of one nested in it) are made
  // now, so that the first taps of play allocate nothing either.
  for (Active& active : touches_) active.touch = new Touch(0, Vec2());
  for (int depth = 0; depth < 2; ++depth) scratch_.emplace_back().reserve(kMaxClaimants * 2);
  entries_.reserve(kReservedReceivers);
  spare_.reserve(kReservedReceivers);
  // And a few receivers' entries, for layers that arrive in the middle of play.
  for (size_t i = 0; i < kPreparedEntries; ++i) spare_.push_back(std::make_shared<Entry>());
}

TouchDispatcher::~TouchDispatcher() {
  for (Active& active : touches_)
    if (active.touch) active.touch->release();
}

size_t TouchDispatcher::activeTouchCount() const {
  return static_cast<size_t>(
      std::count_if(std::begin(touches_), std::end(touches_), [](const Active& a) { return a.used; }));
}

TouchDispatcher::Active* TouchDispatcher::find(int id) {
  for (Active& active : touches_)
    if (active.used && active.id == id) return &active;
  return nullptr;
}

TouchDispatcher::Active* TouchDispatcher::open(int id, Vec2 where) {
  for (Active& active : touches_) {
    if (active.used) continue;
    // A receiver still holding the last finger's touch keeps it; this finger gets a new one.
    if (active.touch && active.touch->refCount() > 1) {
      active.touch->release();
      active.touch = nullptr;
    }
    if (!active.touch) active.touch = new Touch(id, where);
    active.touch->restart(id, where);
    active.used = true;
    active.id = id;
    active.claimantCount = 0;
    return &active;
  }
  return nullptr;
}

void TouchDispatcher::close(Active& active) {
  for (int i = 0; i < active.claimantCount; ++i) active.claimants[i].reset();
  active.claimantCount = 0;
  active.used = false;
}

TouchDispatcher::EntryList& TouchDispatcher::scratch() {
  while (scratch_.size() <= depth_) scratch_.emplace_back();
  return scratch_[depth_];
}

void TouchDispatcher::addReceiver(TouchReceiver* receiver, int priority, bool swallows) {
  if (!receiver) return;
  // Adding again keeps the entry (and so the touches it claimed) and its age.
  std::shared_ptr<Entry> entry;
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&](const std::shared_ptr<Entry>& e) { return e->receiver == receiver; });
  if (found != entries_.end()) {
    entry = *found;
    entries_.erase(found);
    entry->priority = priority;
    entry->swallows = swallows;
  } else {
    entry = takeSpare();
    *entry = Entry{receiver, priority, swallows, nextSerial_++};
  }
  // Asking order: lower priority first; within a priority, newest first.
  auto at = std::find_if(entries_.begin(), entries_.end(), [&](const std::shared_ptr<Entry>& e) {
    return e->priority > priority || (e->priority == priority && e->serial < entry->serial);
  });
  entries_.insert(at, entry);
}

void TouchDispatcher::removeReceiver(TouchReceiver* receiver) {
  // A receiver switched off in mid-press hears that its touches are over, so a
  // menu does not stay tracking a finger it will never see lift.
  Touch* held[kMaxTouches];
  int heldCount = 0;
  for (Active& active : touches_) {
    if (!active.used) continue;
    std::shared_ptr<Entry>* first = active.claimants;
    std::shared_ptr<Entry>* last = active.claimants + active.claimantCount;
    std::shared_ptr<Entry>* it =
        std::find_if(first, last, [&](const std::shared_ptr<Entry>& e) { return e->receiver == receiver; });
    if (it == last) continue;
    std::move(it + 1, last, it);
    active.claimants[--active.claimantCount].reset();
    active.touch->retain();
    held[heldCount++] = active.touch;
  }
  forgetReceiver(receiver);
  for (int i = 0; i < heldCount; ++i) {
    receiver->onTouchCancelled(held[i]);
    held[i]->release();
  }
}

void TouchDispatcher::forgetReceiver(TouchReceiver* receiver) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if ((*it)->receiver == receiver) {
      (*it)->alive = false;
      if (spare_.size() < spare_.capacity()) spare_.push_back(std::move(*it));
      entries_.erase(it);
      return;
    }
  }
}

std::shared_ptr<TouchDispatcher::Entry> TouchDispatcher::takeSpare() {
  // A spare still held by a touch in flight or a dispatch under way stays spare.
  for (auto it = spare_.begin(); it != spare_.end(); ++it) {
    if (it->use_count() == 1) {
      std::shared_ptr<Entry> entry = std::move(*it);
      spare_.erase(it);
      return entry;
    }
  }
  return std::make_shared<Entry>();
}

bool TouchDispatcher::hasReceiver(const TouchReceiver* receiver) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const std::shared_ptr<Entry>& e) { return e->receiver == receiver; });
}

void TouchDispatcher::touchBegan(int id, Vec2 where) {
  if (find(id)) touchCancelled(id);  // the platform lost an end; start over
  if (Director::get().isInTransition()) return;

  Active* slot = open(id, where);
  if (!slot) return;
  Touch* touch = slot->touch;
  touch->retain();  // handlers may cancel it meanwhile
  EntryList& asking = scratch();
  asking.assign(entries_.begin(), entries_.end());
  ++depth_;
  for (const auto& entry : asking) {
    if (!entry->alive) continue;
    bool claimed;
    {
      KeepAlive keep(entry->receiver);
      claimed = entry->receiver->onTouchBegan(touch);
    }
    if (!claimed) continue;
    Active* now = find(id);
    if (!now || now->touch != touch) break;  // cancelled meanwhile
    if (now->claimantCount < kMaxClaimants) now->claimants[now->claimantCount++] = entry;
    if (entry->swallows) break;
  }
  --depth_;
  asking.clear();
  Active* now = find(id);
  if (now && now->touch == touch && now->claimantCount == 0) close(*now);
  touch->release();
}

void TouchDispatcher::touchMoved(int id, Vec2 where) { deliver(id, Phase::Moved, &where); }

void TouchDispatcher::touchEnded(int id, Vec2 where) { deliver(id, Phase::Ended, &where); }

void TouchDispatcher::touchCancelled(int id) { deliver(id, Phase::Cancelled, nullptr); }

void TouchDispatcher::cancelAll() {
  int ids[kMaxTouches];
  int count = 0;
  for (const Active& active : touches_)
    if (active.used) ids[count++] = active.id;
  for (int i = 0; i < count; ++i) touchCancelled(ids[i]);
}

void TouchDispatcher::deliver(int id, Phase phase, const Vec2* where) {
  Active* active = find(id);
  if (!active) return;
  Touch* touch = active->touch;
  touch->retain();  // a handler may cancel the touch while we deliver
  EntryList& claimants = scratch();
  claimants.assign(active->claimants, active->claimants + active->claimantCount);
  if (phase != Phase::Moved) close(*active);  // the finger is gone for everyone
  if (where) touch->moveTo(*where);
  ++depth_;
  for (const auto& entry : claimants) {
    if (!entry->alive) continue;
    KeepAlive keep(entry->receiver);
    switch (phase) {
      case Phase::Moved: entry->receiver->onTouchMoved(touch); break;
      case Phase::Ended: entry->receiver->onTouchEnded(touch); break;
      case Phase::Cancelled: entry->receiver->onTouchCancelled(touch); break;
    }
  }
  --depth_;
  claimants.clear();
  touch->release();
}

}  // namespace engine
