#pragma once
// The back key goes to one receiver only: the most recently registered one. Layers
// register while they are in the running tree with the key enabled, so an overlay
// laid over a scene owns the key while it is open and hands it back when it leaves.

#include <vector>

namespace engine {

class BackKeyReceiver;

class BackKeyDispatcher {
 public:
  // Registering again makes the receiver the newest.
  void addReceiver(BackKeyReceiver* receiver);
  void removeReceiver(BackKeyReceiver* receiver);
  bool hasReceiver(const BackKeyReceiver* receiver) const;
  BackKeyReceiver* current() const;
  // Delivers the key to current(); false when nobody takes it.
  bool backKeyPressed();

 private:
  std::vector<BackKeyReceiver*> receivers_;  // oldest first
};

}  // namespace engine
