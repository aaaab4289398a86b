#pragma once
// What Node::visit and Node::draw overrides draw through: the current node's
// transform (node space -> window pixels) and the backend's primitives in node space.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/RenderBackend.h"
#include "engine/Types.h"

namespace engine {

class Node;

class RenderContext {
 public:
  explicit RenderContext(RenderBackend& backend);

  RenderBackend& backend() { return backend_; }
  // Node space of the node being drawn -> window pixels.
  const Affine& transform() const;
  void pushTransform(const Affine& local);  // multiplies onto the current transform
  void popTransform();

  // `rect` in node space; `uv` is the texture area (0..1) drawn onto it, with
  // uv.origin at the top-left of that area; `from` is recorded by the backend.
  // Texture coordinates are clamped to 0..1, so a rect bigger than a 1 x 1 texture
  // stretches it instead of tiling.
  void quad(TextureId tex, const Rect& rect, const Rect& uv, Rgba color, const Node* from);
  // Corners already in node space, in RenderBackend order.
  void quad(TextureId tex, const Vertex corners[4], const Node* from);
  void line(Vec2 a, Vec2 b, Rgba color);  // node space
  void point(Vec2 p, Rgba color);         // node space
  // Window pixels, origin bottom-left.
  void scissorOn(int x, int y, int w, int h) { backend_.scissorOn(x, y, w, h); }
  void scissorOff() { backend_.scissorOff(); }

 private:
  // Node trees are shallow: the transforms of the first levels live inline, so a
  // frame's drawing allocates nothing; deeper levels go to the vector.
  static constexpr size_t kInlineDepth = 32;

  RenderBackend& backend_;
  std::array<Affine, kInlineDepth> inline_;
  std::vector<Affine> deeper_;
  size_t depth_ = 0;
};

}  // namespace engine
