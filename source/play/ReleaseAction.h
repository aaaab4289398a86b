#pragma once
// Gives up a kept (retained) action and clears the caller's pointer to it. A null
// pointer is skipped.
#include "engine/Action.h"

template <class T>
void ReleaseAction(T*& action) {
  if (action) action->release();
  action = nullptr;
}
