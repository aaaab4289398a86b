#pragma once
// The drawing contract between the engine core and a platform backend (headless
// recorder, SDL desktop, GL on a device). The core walks the node tree, computes
// every transform and colour, and hands over finished geometry:
//  - positions are window pixels, origin bottom-left, y up;
//  - texture coordinates are 0..1 with (0, 0) at the first pixel row of the image
//    as it was uploaded (top-left of a PNG), already clamped to the texture;
//  - colours are straight alpha; the backend blends source-over and multiplies the
//    texel by the vertex colour;
//  - a quad's corners run bottom-left, bottom-right, top-right, top-left of the
//    node's content (before any rotation), drawn as triangles (0,1,2) and (0,2,3).
// Every call comes from the main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

class Node;

using TextureId = std::uintptr_t;
constexpr TextureId kNoTexture = 0;  // a quad with no texture fills with its colour

struct Vertex {
  Vec2 pos;
  Vec2 uv;
  Rgba color;
};

// The steps a lost graphics context is rebuilt in, in this order.
enum class ContextStep { Primitives, StateCache, DefaultShaders, Textures, Defaults };

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Textures. A backend that does not draw pixels (headless) answers false and then
  // receives null `rgba` from upload; the texture keeps only its size and key.
  virtual bool wantsPixels() const = 0;
  // `key` identifies the texture in records and logs (its cache key, a path).
  virtual TextureId upload(const std::string& key, int widthPx, int heightPx, const uint8_t* rgba) = 0;
  virtual void free(TextureId id) = 0;
  // Rebuild of a lost context, one call per step. At ContextStep::Textures every
  // earlier TextureId is void; the texture cache uploads its textures again after it.
  virtual void restore(ContextStep step) = 0;

  // One frame of the window.
  virtual void beginFrame(int widthPx, int heightPx) = 0;
  // `from` is the node that drew the quad (null for the director's own fade).
  virtual void quad(TextureId tex, const Vertex corners[4], const Node* from) = 0;
  virtual void line(Vec2 a, Vec2 b, Rgba color) = 0;
  virtual void point(Vec2 p, Rgba color) = 0;
  // Pixels, origin bottom-left. Switched on and off, never nested.
  virtual void scissorOn(int x, int y, int w, int h) = 0;
  virtual void scissorOff() = 0;
  virtual void endFrame() = 0;

  // Off-screen drawing (render textures, screenshots): the calls between begin and
  // end go to a w x h target instead of the window; end reads the target back as
  // top-row-first RGBA (w * h * 4 bytes). False when the target cannot be read.
  virtual void beginCapture(int widthPx, int heightPx) = 0;
  virtual bool endCapture(std::vector<uint8_t>& rgba) = 0;
};

}  // namespace engine
