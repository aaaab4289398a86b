/*
 * Keeps a stack of accumulated transforms and uses the top one to turn node-space geometry into
 * window pixels for the backend. Each push needs its pop, or later drawing lands in the wrong
 * place.
 */
#include "engine/RenderContext.h"

#include <algorithm>

namespace engine {

namespace {
float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
}  // namespace

RenderContext::RenderContext(RenderBackend& backend) : backend_(backend) {
  inline_[0] = Affine::identity();
  depth_ = 1;
}

const Affine& RenderContext::transform() const {
  // depth_ counts the entries: at 32 the top is inline_[31], at 33 it is deeper_[0].
  return depth_ <= kInlineDepth ? inline_[depth_ - 1] : deeper_[depth_ - 1 - kInlineDepth];
}

void RenderContext::pushTransform(const Affine& local) {
  const Affine next = transform() * local;
  if (depth_ < kInlineDepth)
    inline_[depth_] = next;
  else
    deeper_.push_back(next);
  ++depth_;
}

void RenderContext::popTransform() {
  // The identity from the constructor stays at the bottom, so transform() has an entry to return
  // even after a surplus pop.
  if (depth_ <= 1) return;
  if (depth_ > kInlineDepth) deeper_.pop_back();
  --depth_;
}

void RenderContext::quad(TextureId tex, const Rect& rect, const Rect& uv, Rgba color, const Node* from) {
  const float u0 = clamp01(uv.minX()), u1 = clamp01(uv.maxX());
  // Node y runs up while texture rows run down, so the rect's minY corners take v1 and its maxY
  // corners v0.
  const float v0 = clamp01(uv.minY()), v1 = clamp01(uv.maxY());  // v0: top edge of the area
  const Vertex corners[4] = {
      {{rect.minX(), rect.minY()}, {u0, v1}, color},
      {{rect.maxX(), rect.minY()}, {u1, v1}, color},
      {{rect.maxX(), rect.maxY()}, {u1, v0}, color},
      {{rect.minX(), rect.maxY()}, {u0, v0}, color},
  };
  quad(tex, corners, from);
}

void RenderContext::quad(TextureId tex, const Vertex corners[4], const Node* from) {
  const Affine& m = transform();
  Vertex out[4];
  for (int i = 0; i < 4; ++i) {
    out[i] = corners[i];
    out[i].pos = m.apply(corners[i].pos);
    out[i].uv = {clamp01(corners[i].uv.x), clamp01(corners[i].uv.y)};
  }
  backend_.quad(tex, out, from);
}

void RenderContext::line(Vec2 a, Vec2 b, Rgba color) {
  const Affine& m = transform();
  backend_.line(m.apply(a), m.apply(b), color);
}

void RenderContext::point(Vec2 p, Rgba color) { backend_.point(transform().apply(p), color); }

}  // namespace engine
