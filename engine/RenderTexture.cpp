/*
 * Redirects drawing to an off-screen target through a RenderContext that exists only between
 * begin() and end(). A non-null ctx_ therefore means that a capture is open.
 */
#include "engine/RenderTexture.h"

#include "engine/Director.h"
#include "engine/ImageCodec.h"
#include "engine/Node.h"
#include "engine/RenderContext.h"

namespace engine {

RenderTexture::RenderTexture(int w, int h) : width_(w), height_(h) {}

RenderTexture::~RenderTexture() {
  if (ctx_) end();  // an unbalanced begin() must not leave the backend capturing
}

RenderTexture* RenderTexture::create(int widthPx, int heightPx) {
  if (widthPx <= 0 || heightPx <= 0) return nullptr;
  auto* target = new RenderTexture(widthPx, heightPx);
  target->autorelease();
  return target;
}

RenderContext* RenderTexture::begin() {
  RenderBackend* backend = Director::get().getRenderBackend();
  // A second begin() before end() is refused, since one capture is already running.
  if (!backend || ctx_) return nullptr;
  backend->beginCapture(width_, height_);
  ctx_ = std::make_unique<RenderContext>(*backend);
  return ctx_.get();
}

bool RenderTexture::end() {
  if (!ctx_) return false;
  RenderBackend& backend = ctx_->backend();
  // Dropped before the result is known, so the capture counts as closed even when reading back
  // fails.
  ctx_.reset();
  std::vector<uint8_t> rgba;
  // A 2 x 3 target must give 24 bytes. On failure pixels_ keeps the previous capture.
  if (!backend.endCapture(rgba) || rgba.size() != size_t(width_) * size_t(height_) * 4) return false;
  pixels_.swap(rgba);
  return true;
}

bool RenderTexture::render(Node* root) {
  RenderContext* ctx = begin();
  if (!ctx) return false;
  // A null root still gives a capture, with nothing drawn by this call.
  if (root) root->visit(*ctx);
  return end();
}

bool RenderTexture::saveToFile(const std::string& fullPath, Format format) const {
  if (pixels_.empty()) return false;
  return format == Format::Png ? ImageCodec::writePng(fullPath, width_, height_, pixels_.data())
                               : ImageCodec::writeJpeg(fullPath, width_, height_, pixels_.data());
}

}  // namespace engine
