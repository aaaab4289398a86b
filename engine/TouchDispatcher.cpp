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

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher() {
  for (auto& [id, active] : touches_) active.touch->release();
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
    entry = std::make_shared<Entry>(Entry{receiver, priority, swallows, nextSerial_++});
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
  std::vector<Touch*> held;
  for (auto& [id, active] : touches_) {
    auto& claimants = active.claimants;
    auto it = std::find_if(claimants.begin(), claimants.end(),
                           [&](const std::shared_ptr<Entry>& e) { return e->receiver == receiver; });
    if (it == claimants.end()) continue;
    claimants.erase(it);
    active.touch->retain();
    held.push_back(active.touch);
  }
  forgetReceiver(receiver);
  for (Touch* touch : held) {
    receiver->onTouchCancelled(touch);
    touch->release();
  }
}

void TouchDispatcher::forgetReceiver(TouchReceiver* receiver) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if ((*it)->receiver == receiver) {
      (*it)->alive = false;
      entries_.erase(it);
      return;
    }
  }
}

bool TouchDispatcher::hasReceiver(const TouchReceiver* receiver) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const std::shared_ptr<Entry>& e) { return e->receiver == receiver; });
}

void TouchDispatcher::touchBegan(int id, Vec2 where) {
  if (touches_.count(id)) touchCancelled(id);  // the platform lost an end; start over
  if (Director::get().isInTransition()) return;

  Touch* touch = new Touch(id, where);
  Active& active = touches_[id];
  active.touch = touch;
  const std::vector<std::shared_ptr<Entry>> asking = entries_;
  for (const auto& entry : asking) {
    if (!entry->alive) continue;
    bool claimed;
    {
      KeepAlive keep(entry->receiver);
      claimed = entry->receiver->onTouchBegan(touch);
    }
    if (!claimed) continue;
    auto it = touches_.find(id);
    if (it == touches_.end() || it->second.touch != touch) break;  // cancelled meanwhile
    it->second.claimants.push_back(entry);
    if (entry->swallows) break;
  }
  auto it = touches_.find(id);
  if (it != touches_.end() && it->second.touch == touch && it->second.claimants.empty()) {
    touches_.erase(it);
    touch->release();
  }
}

void TouchDispatcher::touchMoved(int id, Vec2 where) { deliver(id, Phase::Moved, &where); }

void TouchDispatcher::touchEnded(int id, Vec2 where) { deliver(id, Phase::Ended, &where); }

void TouchDispatcher::touchCancelled(int id) { deliver(id, Phase::Cancelled, nullptr); }

void TouchDispatcher::cancelAll() {
  std::vector<int> ids;
  for (const auto& [id, active] : touches_) ids.push_back(id);
  for (int id : ids) touchCancelled(id);
}

void TouchDispatcher::deliver(int id, Phase phase, const Vec2* where) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  Touch* touch = it->second.touch;
  const std::vector<std::shared_ptr<Entry>> claimants = it->second.claimants;
  if (phase == Phase::Moved)
    touch->retain();  // a handler may cancel the touch while we deliver
  else
    touches_.erase(it);  // the finger is gone for everyone; our reference is the map's
  if (where) touch->moveTo(*where);
  for (const auto& entry : claimants) {
    if (!entry->alive) continue;
    KeepAlive keep(entry->receiver);
    switch (phase) {
      case Phase::Moved: entry->receiver->onTouchMoved(touch); break;
      case Phase::Ended: entry->receiver->onTouchEnded(touch); break;
      case Phase::Cancelled: entry->receiver->onTouchCancelled(touch); break;
    }
  }
  touch->release();
}

}  // namespace engine
