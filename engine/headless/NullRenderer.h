#pragma once
// Headless render backend that draws and keeps nothing; for speed (benchmarks, long
// runs). Texture ids are handed out so callers behave as with a real backend.

#include "engine/RenderBackend.h"

namespace engine {

class NullRenderer : public RenderBackend {
 public:
  bool wantsPixels() const override { return false; }
  TextureId upload(const std::string&, int, int, const uint8_t*) override { return nextId_++; }
  void free(TextureId) override {}
  void restore(ContextStep) override {}
  void beginFrame(int, int) override { ++frames_; }
  void quad(TextureId, const Vertex[4], const Node*) override { ++quads_; }
  void line(Vec2, Vec2, Rgba) override {}
  void point(Vec2, Rgba) override {}
  void scissorOn(int, int, int, int) override {}
  void scissorOff() override {}
  void endFrame() override {}
  void beginCapture(int w, int h) override;
  bool endCapture(std::vector<uint8_t>& rgba) override;

  unsigned long frameCount() const { return frames_; }
  unsigned long quadCount() const { return quads_; }  // all quads ever drawn

 private:
  TextureId nextId_ = 1;
  unsigned long frames_ = 0, quads_ = 0;
  int captureW_ = 0, captureH_ = 0;
};

}  // namespace engine
