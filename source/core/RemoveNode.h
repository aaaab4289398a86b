#pragma once
// Takes a node the caller keeps a plain pointer to out of its parent (which
// destroys it when the parent held the last reference) and clears the pointer.
// A null pointer is skipped.
#include "engine/Node.h"

template <class T>
void RemoveNode(T*& node) {
  if (node) node->removeFromParent(true);
  node = nullptr;
}
