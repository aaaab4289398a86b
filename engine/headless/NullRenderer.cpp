/*
 * Stores the size given to `beginCapture` so `endCapture` can return a zeroed buffer of four bytes
 * per pixel.
 */
#include "engine/headless/NullRenderer.h"

namespace engine {

void NullRenderer::beginCapture(int w, int h) {
  captureW_ = w;
  captureH_ = h;
}

bool NullRenderer::endCapture(std::vector<uint8_t>& rgba) {
  rgba.assign(static_cast<size_t>(captureW_) * static_cast<size_t>(captureH_) * 4, 0);
  return true;
}

}  // namespace engine
