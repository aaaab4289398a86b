/*
 * Steps the running actions once a frame and lets actions be started or removed from inside a
 * step. During a pass, remove() and removeAllFor() only null an entry, and compact() erases the
 * empty ones after the outermost pass, so the loop's indices keep their meaning. Each entry owns
 * one reference, released after stop().
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

ActionManager::~ActionManager() { clear(); }

void ActionManager::add(Action* action, Node* target) {
  action->retain();
  entries_.push_back({action, target});
}

void ActionManager::remove(Action* action) {
  for (Entry& e : entries_) {
    if (e.action == action) {
      Action* a = e.action;
      e.action = nullptr;
      a->stop();
      a->release();
      break;
    }
  }
  compact();
}

void ActionManager::removeAllFor(const Node* target) {
  // The outermost call collects into a list that keeps its capacity.
  std::vector<Action*> nested;
  // A stop() that leads back here gets its own list, so the one being walked below is not changed.
  std::vector<Action*>& stopped = stoppedInUse_ ? nested : stopped_;
  const bool outermost = !stoppedInUse_;
  stoppedInUse_ = true;
  for (Entry& e : entries_) {
    if (e.action && e.target == target) {
      stopped.push_back(e.action);
      e.action = nullptr;
    }
  }
  for (Action* a : stopped) {
    a->stop();
    a->release();
  }
  stopped.clear();
  if (outermost) stoppedInUse_ = false;
  compact();
}

size_t ActionManager::countFor(const Node* target) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.action && e.target == target;
  }));
}

bool ActionManager::isRunning(const Action* action) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.action == action; });
}

void ActionManager::update(float dt) {
  ++passDepth_;
  // Actions started during the pass are appended and wait for the next frame.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Action* action = entries_[i].action;
    if (!action || !entries_[i].target->isRunning()) continue;
    action->retain();  // the step may stop it (a callback removing its node)
    action->step(dt);
    // The step may already have removed this action, and its entry's reference with it; checking
    // the entry again avoids releasing that reference twice.
    if (action->isDone() && i < entries_.size() && entries_[i].action == action) {
      entries_[i].action = nullptr;
      action->stop();
      action->release();
    }
    action->release();
  }
  --passDepth_;
  compact();
}

void ActionManager::clear() {
  std::vector<Action*> all;
  for (Entry& e : entries_)
    if (e.action) all.push_back(e.action);
  // Emptied before the stops, so a stop() that calls remove() finds no entry to release again.
  entries_.clear();
  for (Action* a : all) {
    a->stop();
    a->release();
  }
}

void ActionManager::compact() {
  if (passDepth_ > 0) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.action; }),
                 entries_.end());
}

}  // namespace engine
