/*
 * Collects draw calls into frame records that can be inspected after drawing. `beginFrame` or
 * `beginCapture` opens a record, `target` picks the one that receives each draw, and the matching
 * end call closes it. Uploads only register a key and size under a new id, which `quad` later
 * turns back into the key.
 */
#include "engine/headless/RecordingRenderer.h"

#include <algorithm>

namespace engine {

Rect RecordingRenderer::Quad::bounds() const {
  float x0 = corners[0].pos.x, x1 = x0, y0 = corners[0].pos.y, y1 = y0;
  for (const Vertex& v : corners) {
    x0 = std::min(x0, v.pos.x);
    x1 = std::max(x1, v.pos.x);
    y0 = std::min(y0, v.pos.y);
    y1 = std::max(y1, v.pos.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// The pointers refer to elements of this frame's `quads`, so they hold only while the frame is
// neither changed nor dropped from the history.
std::vector<const RecordingRenderer::Quad*> RecordingRenderer::Frame::quadsFrom(const Node* node) const {
  std::vector<const Quad*> out;
  for (const Quad& q : quads)
    if (q.node == node) out.push_back(&q);
  return out;
}

std::vector<const RecordingRenderer::Quad*> RecordingRenderer::Frame::quadsWithTexture(
    const std::string& key) const {
  std::vector<const Quad*> out;
  for (const Quad& q : quads)
    if (q.texture == key) out.push_back(&q);
  return out;
}

TextureId RecordingRenderer::upload(const std::string& key, int widthPx, int heightPx, const uint8_t*) {
  // Ids only count up and are not reused after `free` or a texture restore, so a stale id cannot
  // pick up another texture's key.
  const TextureId id = nextId_++;
  textures_[id] = Texture{key, widthPx, heightPx};
  return id;
}

void RecordingRenderer::free(TextureId id) { textures_.erase(id); }

void RecordingRenderer::restore(ContextStep step) {
  restores_.push_back(step);
  if (step == ContextStep::Textures) textures_.clear();
}

void RecordingRenderer::beginFrame(int widthPx, int heightPx) {
  ++frameCount_;
  inFrame_ = true;
  frames_.emplace_back();
  frames_.back().width = widthPx;
  frames_.back().height = heightPx;
  // The oldest frames go first and the one just begun stays at the back. With a limit of 3, the
  // fourth frame removes one.
  if (limit_ > 0 && frames_.size() > limit_)
    frames_.erase(frames_.begin(), frames_.end() - static_cast<std::ptrdiff_t>(limit_));
}

RecordingRenderer::Frame& RecordingRenderer::target() {
  // A capture takes precedence over an open frame, so one begun in mid-frame keeps its draws out
  // of that frame.
  if (capturing_) return captures_.back();
  if (inFrame_) return frames_.back();
  scratch_ = Frame();
  return scratch_;
}

void RecordingRenderer::quad(TextureId tex, const Vertex corners[4], const Node* from) {
  Quad q;
  auto it = textures_.find(tex);
  // The key is copied into the quad, so freeing the texture later does not alter the record. An
  // unknown id leaves the key empty.
  if (it != textures_.end()) q.texture = it->second.key;
  std::copy(corners, corners + 4, q.corners.begin());
  q.node = from;
  target().quads.push_back(std::move(q));
}

void RecordingRenderer::line(Vec2 a, Vec2 b, Rgba color) { target().lines.push_back({a, b, color}); }

void RecordingRenderer::point(Vec2 p, Rgba color) { target().points.push_back({p, color}); }

void RecordingRenderer::scissorOn(int x, int y, int w, int h) {
  Frame& f = target();
  // The quad count places the switch in drawing order: with 5 quads recorded, it takes effect from
  // index 5.
  f.scissors.push_back({true, x, y, w, h, f.quads.size()});
}

void RecordingRenderer::scissorOff() {
  Frame& f = target();
  f.scissors.push_back({false, 0, 0, 0, 0, f.quads.size()});
}

void RecordingRenderer::endFrame() { inFrame_ = false; }

void RecordingRenderer::beginCapture(int widthPx, int heightPx) {
  capturing_ = true;
  captures_.emplace_back();
  captures_.back().width = widthPx;
  captures_.back().height = heightPx;
}

bool RecordingRenderer::endCapture(std::vector<uint8_t>& rgba) {
  // Without an open capture, `rgba` is left untouched.
  if (!capturing_) return false;
  capturing_ = false;
  const Frame& f = captures_.back();
  rgba.assign(static_cast<size_t>(f.width) * static_cast<size_t>(f.height) * 4, 0);
  return true;
}

}  // namespace engine
