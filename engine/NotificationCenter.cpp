/*
 * Keeps the observers of all names in one list and delivers a post by walking a copy of it, so
 * observers can change the live list meanwhile.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>
#include <memory>

namespace engine {

int NotificationCenter::addObserver(const std::string& name, Observer fn) {
  // Handles count up from 1, so the handle of a removed observer does not match a later one.
  const int handle = nextHandle_++;
  entries_.push_back({handle, name, std::make_shared<Observer>(std::move(fn))});
  return handle;
}

void NotificationCenter::removeObserver(int handle) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.handle == handle; }),
                 entries_.end());
}

void NotificationCenter::post(const std::string& name, Object* payload) {
  // Observers removed during the delivery are skipped; added ones wait for the next post.
  const std::vector<Entry> targets = entries_;
  for (const Entry& e : targets) {
    if (e.name != name) continue;
    // Looked up again for each target, because any earlier observer in this delivery may have
    // removed it.
    const bool stillThere = std::any_of(entries_.begin(), entries_.end(),
                                        [&](const Entry& x) { return x.handle == e.handle; });
    if (stillThere) (*e.fn)(payload);
  }
}

size_t NotificationCenter::observerCount(const std::string& name) const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; }));
}

void NotificationCenter::clear() { entries_.clear(); }

}  // namespace engine
