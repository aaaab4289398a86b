#pragma once
// The item list of the framework's menu factories: menuWithItems(a, b, c, nullptr)
// takes the items up to the first null, as a NULL-terminated list.
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/MenuItem.h"

inline std::vector<engine::MenuItem*> MobMenuItemList(std::initializer_list<engine::MenuItem*> items) {
  std::vector<engine::MenuItem*> list;
  for (engine::MenuItem* item : items) {
    if (!item) break;
    list.push_back(item);
  }
  return list;
}
