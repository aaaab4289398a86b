/*
 * Keeps the registered receivers in order and gives a key press to the last one. Receivers are not
 * owned.
 */
#include "engine/BackKeyDispatcher.h"

#include <algorithm>

#include "engine/BackKeyReceiver.h"

namespace engine {

void BackKeyDispatcher::addReceiver(BackKeyReceiver* receiver) {
  if (!receiver) return;
  // Keeps one entry per receiver: registering A, B, A leaves B, A.
  removeReceiver(receiver);
  receivers_.push_back(receiver);
}

void BackKeyDispatcher::removeReceiver(BackKeyReceiver* receiver) {
  receivers_.erase(std::remove(receivers_.begin(), receivers_.end(), receiver), receivers_.end());
}

bool BackKeyDispatcher::hasReceiver(const BackKeyReceiver* receiver) const {
  return std::find(receivers_.begin(), receivers_.end(), receiver) != receivers_.end();
}

BackKeyReceiver* BackKeyDispatcher::current() const {
  return receivers_.empty() ? nullptr : receivers_.back();
}

bool BackKeyDispatcher::backKeyPressed() {
  BackKeyReceiver* receiver = current();
  if (!receiver) return false;
  // The list is not touched after this call, so the receiver may add or remove receivers from
  // inside it.
  receiver->onBackKey();
  return true;
}

}  // namespace engine
