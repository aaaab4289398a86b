#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/RenderBackend.h"
#include "engine/TextureSlots.h"
#include "platform/gles/GlesProgram.h"

// The engine's drawing on OpenGL ES 2.0 (a phone's context, WebGL, or Mesa on a
// desktop). Plain GLES2 calls only, no window system: the host makes a context
// current before the first call and presents the frames itself.
//
// A frame's quads, lines and points are collected into one vertex array and
// drawn at the end of the frame (or before a capture or read-back) in batches:
// a new batch starts only where the texture, the kind of primitive or the
// scissor changes. A batch whose every quad is opaque (opaque texture, vertex
// alpha 255) is drawn without blending; one translucent quad makes its whole
// batch blended, which for the opaque ones gives the same pixels. Likewise a
// batch of textured quads all in opaque white skips the colour multiply.
class GlesRenderer : public engine::RenderBackend {
 public:
  struct FrameStats {
    int drawCalls = 0;  // glDrawElements / glDrawArrays
    int quads = 0;
    int lines = 0;
    int points = 0;
    int textureBinds = 0;
    int blendSwitches = 0;
    int scissorSwitches = 0;
  };

  // `smooth` picks linear filtering for scaled textures.
  explicit GlesRenderer(bool smooth);
  // Deletes its objects in the context current at that time, if any.
  ~GlesRenderer() override;
  GlesRenderer(const GlesRenderer&) = delete;
  GlesRenderer& operator=(const GlesRenderer&) = delete;

  bool wantsPixels() const override { return true; }
  engine::TextureId upload(const std::string& key, int widthPx, int heightPx, const uint8_t* rgba) override;
  void free(engine::TextureId id) override;
  void restore(engine::ContextStep step) override;

  void beginFrame(int widthPx, int heightPx) override;
  void quad(engine::TextureId tex, const engine::Vertex corners[4], const engine::Node* from) override;
  void line(engine::Vec2 a, engine::Vec2 b, engine::Rgba color) override;
  void point(engine::Vec2 p, engine::Rgba color) override;
  void scissorOn(int x, int y, int w, int h) override;
  void scissorOff() override;
  void endFrame() override;

  void beginCapture(int widthPx, int heightPx) override;
  bool endCapture(std::vector<uint8_t>& rgba) override;

  // Stats of the last finished frame (its captures included).
  const FrameStats& lastFrame() const { return last_; }
  // True once after each endFrame: a frame is ready to be presented or read.
  bool takeFinishedFrame();
  // The current draw target read back as top-row-first RGBA.
  bool readPixels(int widthPx, int heightPx, std::vector<uint8_t>& rgba);
  // The framebuffer frames are drawn into: 0 for a window's or pbuffer's own.
  void setWindowFramebuffer(GLuint framebuffer) { windowFramebuffer_ = framebuffer; }
  // Where in the window framebuffer a frame goes, in its pixels (origin
  // bottom-left): a frame of any size is scaled into this rectangle and the rest
  // of the window is cleared black (a letterboxed window). Width 0, the
  // default: the frame's own size at the origin.
  void setWindowViewport(int x, int y, int w, int h) { viewport_ = Viewport{x, y, w, h}; }
  size_t textureCount() const;
  // Why the device could not be set up (shaders), empty when it was.
  const std::string& deviceError() const { return deviceError_; }

 private:
  struct GpuVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
  };
  struct Texture {
    GLuint name = 0;
    int width = 0, height = 0;
    bool opaque = false;
    bool used = false;
    // Every texel the same (a 1 x 1 panel, a plain fill): its quads are drawn
    // by the flat program with texel x vertex colour, the same pixels for a
    // fraction of the fill cost.
    bool uniform = false;
    engine::Rgba texel;
  };
  struct Scissor {
    bool on = false;
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Scissor& o) const {
      return on == o.on && (!on || (x == o.x && y == o.y && w == o.w && h == o.h));
    }
  };
  enum class Primitive { Quads, Lines, Points };
  // A run of vertices drawn with one call.
  struct Batch {
    Primitive primitive;
    GLuint texture;  // 0: the flat program
    Scissor scissor;
    bool blend;
    bool tinted;  // a vertex colour other than opaque white: texels x colour
    size_t first, count;  // vertices
  };
  // The state the context is known to be in; unknown after a rebuild.
  struct Bound {
    GLuint program = 0, texture = 0;
    int blend = -1, scissor = -1;
    Scissor rect;
    bool known = false;
  };
  struct Capture {
    GLuint framebuffer = 0, texture = 0;
    int width = 0, height = 0;
  };
  struct Target {
    int width = 0, height = 0;
    Scissor scissor;
  };
  struct Viewport {
    int x = 0, y = 0, w = 0, h = 0;
  };

  bool ensureDevice();
  void createPrograms();
  void createBuffers();
  void applyDefaults();
  void forgetObjects();
  void deleteObjects();

  const Texture* find(engine::TextureId id) const;
  Batch& batchFor(Primitive primitive, GLuint texture, bool blend, bool tinted, size_t vertices);
  void push(float x, float y, float u, float v, engine::Rgba color);
  void pushQuad(GLuint texture, const engine::Vertex corners[4], bool opaque);
  bool drawsNothing() const;
  void submit();
  void drawBatch(const Batch& batch);
  void useProgram(GlesProgram& program);
  void bindTexture(GLuint texture);
  void useBlend(bool on);
  void useScissor(const Scissor& scissor);
  void startTarget(GLuint framebuffer, const Viewport& placed, int widthPx, int heightPx, float clearAlpha);
  bool readTarget(int widthPx, int heightPx, std::vector<uint8_t>& rgba);
  bool ensureCaptureTarget(int widthPx, int heightPx);
  void warmUp(const Viewport& placed, int widthPx, int heightPx);

  bool smooth_;
  bool deviceReady_ = false;
  bool warm_ = false;  // every kind of draw done once in this context
  std::string deviceError_;
  GlesProgram textured_, plain_, flat_;
  GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
  size_t vertexBufferBytes_ = 0;  // the vertex buffer's storage

  engine::TextureSlots<Texture> textures_;

  std::vector<GpuVertex> vertices_;
  std::vector<Batch> batches_;
  Bound bound_;
  GLuint windowFramebuffer_ = 0;
  Viewport viewport_;   // of frames in the window; w 0: the frame's size
  Viewport placed_;     // of the target drawn now
  Target target_;       // what draws go to now
  Target outer_;        // the window's, while capturing
  Viewport outerPlaced_;
  Capture capture_;
  bool capturing_ = false;
  bool dropDraws_ = false;  // a capture without a target: its draws go nowhere

  FrameStats current_, last_;
  bool finished_ = false;
};
