#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/RenderBackend.h"
#include "engine/TextureSlots.h"
#include "platform/desktop/QuadCopy.h"

// The engine's drawing on an SDL_Renderer (window or software surface).
//
// Quads become rectangle copies whenever their corners allow it (sprites,
// rotated sprites and atlas frames, glyphs, stretched pixels); only skewed quads
// go through SDL_RenderGeometry, which the software renderer draws far more
// slowly. Textures whose every pixel is opaque are copied without blending while
// the quad's alpha is 255, and single-colour textures (the stretched white pixel of
// panels and dimmers) become colour fills, several times cheaper than a stretched
// blended copy. Nothing here presents: the host decides when a
// finished frame is shown or read back.
class SdlRenderer : public engine::RenderBackend {
 public:
  // What one frame cost, by kind of SDL call.
  struct FrameStats {
    int drawCalls = 0;  // every call below
    int copies = 0;     // SDL_RenderCopyF (axis-aligned, unmirrored)
    int copiesEx = 0;   // SDL_RenderCopyExF (rotated or mirrored)
    int geometry = 0;   // SDL_RenderGeometry, textured or not
    int fills = 0;      // SDL_RenderFillRectF (untextured or single-colour rectangles)
    int lines = 0;
    int points = 0;
  };

  // Textures, capture targets and offscreen surfaces use this format, which every
  // SDL renderer draws from without conversion.
  static constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

  // `renderer` is not owned; `smooth` picks linear filtering for scaled textures.
  SdlRenderer(SDL_Renderer* renderer, bool smooth);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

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

  // Stats of the last finished frame (captures inside it included).
  const FrameStats& lastFrame() const { return last_; }
  // True once after each endFrame: a frame is ready to be presented or read.
  bool takeFinishedFrame();
  // The current draw target read back as top-row-first RGBA.
  bool readPixels(int widthPx, int heightPx, std::vector<uint8_t>& rgba);

  SDL_Renderer* sdl() const { return renderer_; }
  size_t textureCount() const;

 private:
  struct Texture {
    SDL_Texture* sdl = nullptr;
    int width = 0, height = 0;
    bool opaque = false;
    bool uniform = false;  // every pixel has `texel`'s value
    engine::Rgba texel;
  };
  struct Capture {
    SDL_Texture* target = nullptr;
    int width = 0, height = 0;
    int outerHeight = 0;  // height of the target drawn before the capture
  };

  const Texture* find(engine::TextureId id) const;
  void fillQuad(const engine::Vertex corners[4]);
  void fillRect(const SDL_FRect& rect, engine::Rgba color);
  void copyQuad(const Texture& tex, const QuadCopy& copy, engine::Rgba color);
  void geometryQuad(SDL_Texture* tex, const engine::Vertex corners[4]);
  void useColor(engine::Rgba color);
  float flipY(float y) const { return static_cast<float>(targetHeight_) - y; }
  void destroyTextures();

  SDL_Renderer* renderer_;
  bool smooth_;
  engine::TextureSlots<Texture> textures_;  // freed slots are empty
  int targetHeight_ = 0;
  Capture capture_;
  bool capturing_ = false;
  bool scissorEmpty_ = false;
  bool warm_ = false;  // every kind of draw done once
  FrameStats current_, last_;
  bool finished_ = false;
};
