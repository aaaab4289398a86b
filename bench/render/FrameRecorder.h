#pragma once
// A render backend that keeps what it is handed: every texture's pixels and the
// calls of the last finished frame, with the node that drew each quad. Pixels
// stay after a texture is freed, so a frame can be put together from calls
// recorded in different scenes (a scene change frees the textures of the last).

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "render/RecordedFrame.h"

namespace renderbench {

class FrameRecorder : public engine::RenderBackend {
 public:
  // The calls of the last finished frame.
  const std::vector<RecordedCall>& lastFrame() const { return finished_; }
  // Those of them that `keep` takes, given each call and the node that drew it
  // (null but for quads, and for the director's fade quad).
  std::vector<RecordedCall> lastFrameWhere(
      const std::function<bool(const RecordedCall&, const engine::Node*)>& keep) const;
  // The textures uploaded and not freed.
  const std::set<engine::TextureId>& liveTextures() const { return live_; }
  // Copies of these textures (freed ones too), in upload order; unknown ids skipped.
  std::vector<RecordedTexture> texturesFor(const std::set<engine::TextureId>& ids) const;

  bool wantsPixels() const override { return true; }
  engine::TextureId upload(const std::string& key, int w, int h, const uint8_t* rgba) override;
  void free(engine::TextureId id) override { live_.erase(id); }
  void restore(engine::ContextStep) override {}
  void beginFrame(int, int) override;
  void quad(engine::TextureId tex, const engine::Vertex corners[4], const engine::Node* from) override {
    add(RecordedCall{RecordedCall::Quad, tex, {corners[0], corners[1], corners[2], corners[3]}, 0, 0, 0, 0}, from);
  }
  void line(engine::Vec2 a, engine::Vec2 b, engine::Rgba color) override {
    add(RecordedCall{RecordedCall::Line, 0, {{a, {}, color}, {b, {}, color}, {}, {}}, 0, 0, 0, 0});
  }
  void point(engine::Vec2 p, engine::Rgba color) override {
    add(RecordedCall{RecordedCall::Point, 0, {{p, {}, color}, {}, {}, {}}, 0, 0, 0, 0});
  }
  void scissorOn(int x, int y, int w, int h) override { add(RecordedCall{RecordedCall::ScissorOn, 0, {}, x, y, w, h}); }
  void scissorOff() override { add(RecordedCall{RecordedCall::ScissorOff, 0, {}, 0, 0, 0, 0}); }
  void endFrame() override;
  void beginCapture(int, int) override {}
  bool endCapture(std::vector<uint8_t>& rgba) override {
    rgba.clear();
    return false;
  }

 private:
  void add(const RecordedCall& call, const engine::Node* from = nullptr);

  std::map<engine::TextureId, RecordedTexture> textures_;
  std::set<engine::TextureId> live_;
  std::vector<RecordedCall> frame_, finished_;
  std::vector<const engine::Node*> frameNodes_, finishedNodes_;  // by call
  engine::TextureId next_ = 1;
};

}  // namespace renderbench
