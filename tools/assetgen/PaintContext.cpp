/*
 * Reads a button state from the picture's name and hashes the entry's path, so frames of one atlas
 * share a seed.
 */
#include "PaintContext.h"

namespace assetgen {

ButtonState PaintContext::state() const {
  if (name.find("_disabled") != std::string::npos) return ButtonState::Disabled;
  if (name.find("_down") != std::string::npos) return ButtonState::Down;
  return ButtonState::Up;
}

unsigned PaintContext::seed() const {
  unsigned hash = 2166136261u;
  for (char c : entry.path) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

}  // namespace assetgen
