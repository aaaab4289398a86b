#pragma once
// Draws nothing but wants every texture's pixels, so images are decoded as a
// drawing backend would decode them; counts the uploads and their pixels.
#include "engine/headless/NullRenderer.h"

namespace bench {

class DecodingRenderer : public engine::NullRenderer {
 public:
  bool wantsPixels() const override { return true; }
  engine::TextureId upload(const std::string& key, int w, int h, const uint8_t* rgba) override {
    ++uploads_;
    pixels_ += static_cast<long>(w) * h;
    return NullRenderer::upload(key, w, h, rgba);
  }
  int uploads() const { return uploads_; }
  long pixels() const { return pixels_; }

 private:
  int uploads_ = 0;
  long pixels_ = 0;
};

}  // namespace bench
