#pragma once
// The texture table of a render backend: TextureId = slot index + 1, so 0 stays
// kNoTexture; freed slots are reused before the table grows.
#include <cstddef>
#include <vector>

#include "engine/RenderBackend.h"

namespace engine {

template <typename Texture>
class TextureSlots {
 public:
  TextureId add(const Texture& tex) {
    size_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
      slots_[slot] = tex;
    } else {
      slot = slots_.size();
      slots_.push_back(tex);
    }
    return static_cast<TextureId>(slot + 1);
  }
  // The slot of `id`, used or freed; null for kNoTexture and ids never given.
  Texture* slot(TextureId id) { return id == kNoTexture || id > slots_.size() ? nullptr : &slots_[id - 1]; }
  const Texture* slot(TextureId id) const {
    return id == kNoTexture || id > slots_.size() ? nullptr : &slots_[id - 1];
  }
  // Empties the slot of `id` (which the caller has released) for reuse.
  void release(TextureId id) {
    slots_[id - 1] = Texture();
    free_.push_back(id - 1);
  }
  size_t count() const { return slots_.size() - free_.size(); }
  void clear() {
    slots_.clear();
    free_.clear();
  }
  auto begin() { return slots_.begin(); }
  auto end() { return slots_.end(); }
  auto begin() const { return slots_.begin(); }
  auto end() const { return slots_.end(); }

 private:
  std::vector<Texture> slots_;
  std::vector<size_t> free_;
};

}  // namespace engine
