#pragma once
// Headless render backend that keeps what each frame drew: quads (texture key,
// corners in window pixels, colour, source node), lines, points and scissor
// switches, in drawing order. Off-screen captures are kept apart. It draws no pixels:
// wantsPixels() is false, and a capture reads back as transparent black.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/RenderBackend.h"

namespace engine {

class RecordingRenderer : public RenderBackend {
 public:
  struct Quad {
    std::string texture;  // key given at upload; empty for a plain colour quad
    std::array<Vertex, 4> corners;
    const Node* node;
    Rgba color() const { return corners[0].color; }
    Rect bounds() const;  // axis-aligned box around the corners
  };
  struct Line {
    Vec2 a, b;
    Rgba color;
  };
  struct Point {
    Vec2 p;
    Rgba color;
  };
  struct Scissor {
    bool on;
    int x, y, w, h;     // zero when switched off
    size_t beforeQuad;  // number of quads drawn before the switch
  };
  struct Frame {
    int width = 0, height = 0;
    std::vector<Quad> quads;
    std::vector<Line> lines;
    std::vector<Point> points;
    std::vector<Scissor> scissors;

    std::vector<const Quad*> quadsFrom(const Node* node) const;
    std::vector<const Quad*> quadsWithTexture(const std::string& key) const;
  };
  struct Texture {
    std::string key;
    int width, height;
  };

  // 0 keeps every frame; otherwise only the newest `n`.
  void setHistoryLimit(size_t n) { limit_ = n; }
  const std::vector<Frame>& frames() const { return frames_; }
  const Frame* lastFrame() const { return frames_.empty() ? nullptr : &frames_.back(); }
  const std::vector<Frame>& captures() const { return captures_; }
  size_t frameCount() const { return frameCount_; }  // every frame ever begun
  void clearFrames() { frames_.clear(); }

  const std::map<TextureId, Texture>& liveTextures() const { return textures_; }
  const std::vector<ContextStep>& restoreSteps() const { return restores_; }

  // RenderBackend
  bool wantsPixels() const override { return false; }
  TextureId upload(const std::string& key, int widthPx, int heightPx, const uint8_t* rgba) override;
  void free(TextureId id) override;
  void restore(ContextStep step) override;
  void beginFrame(int widthPx, int heightPx) override;
  void quad(TextureId tex, const Vertex corners[4], const Node* from) override;
  void line(Vec2 a, Vec2 b, Rgba color) override;
  void point(Vec2 p, Rgba color) override;
  void scissorOn(int x, int y, int w, int h) override;
  void scissorOff() override;
  void endFrame() override;
  void beginCapture(int widthPx, int heightPx) override;
  bool endCapture(std::vector<uint8_t>& rgba) override;

 private:
  Frame& target();

  std::vector<Frame> frames_;
  std::vector<Frame> captures_;
  Frame scratch_;  // draws outside any frame land here and are dropped
  bool inFrame_ = false;
  bool capturing_ = false;
  size_t limit_ = 0;
  size_t frameCount_ = 0;
  std::map<TextureId, Texture> textures_;
  TextureId nextId_ = 1;
  std::vector<ContextStep> restores_;
};

}  // namespace engine
