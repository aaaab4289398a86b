/*
 * Keeps an image's size and source, and makes a backend texture only when one is asked for. The
 * factories check the input and record its size; idFor later gets RGBA through pixelsForUpload,
 * uploads it and remembers the backend and id, so repeated calls return at once. File textures
 * keep just their path and read the file again when pixels are needed, while other sources hold
 * their bytes. A process-wide set of live textures lets invalidateAll reach each one.
 */
#include "engine/Texture.h"

#include <unordered_set>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "engine/internal/EdgeBleed.h"

namespace engine {

namespace {

std::unordered_set<Texture*>& liveTextures() {
  static std::unordered_set<Texture*> live;
  return live;
}

bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
  return FileUtils::instance().readBytes(path, bytes);
}

}  // namespace

Texture::Texture(Source source, std::string key, int w, int h)
    : source_(source), key_(std::move(key)), width_(w), height_(h) {
  liveTextures().insert(this);
}

Texture::~Texture() {
  freeUpload();
  liveTextures().erase(this);
}

Texture* Texture::loadFile(const std::string& fullPath, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!readFile(fullPath, bytes)) {
    if (error) *error = "cannot read " + fullPath;
    return nullptr;
  }
  ImageCodec::Info info;
  std::string why;
  if (!ImageCodec::probe(bytes.data(), bytes.size(), info, &why)) {
    if (error) *error = fullPath + ": " + why;
    return nullptr;
  }
  return new Texture(Source::File, fullPath, info.width, info.height);
}

Texture* Texture::createWithImageData(const uint8_t* data, size_t size, const std::string& key,
                                      std::string* error) {
  ImageCodec::Info info;
  if (!ImageCodec::probe(data, size, info, error)) return nullptr;
  auto* tex = new Texture(Source::Encoded, key, info.width, info.height);
  tex->data_.assign(data, data + size);
  tex->autorelease();
  return tex;
}

Texture* Texture::createWithPixels(const uint8_t* rgba, int widthPx, int heightPx, const std::string& key) {
  if (!rgba || widthPx <= 0 || heightPx <= 0) return nullptr;
  auto* tex = new Texture(Source::Pixels, key, widthPx, heightPx);
  // Widened before multiplying: 30000 x 30000 x 4 is 3,600,000,000, too big for a 32-bit int.
  tex->data_.assign(rgba, rgba + size_t(widthPx) * size_t(heightPx) * 4);
  // Done once on the stored copy, so pixelsForUpload hands these pixels out as they are.
  bleedEdgeColours(tex->data_.data(), widthPx, heightPx);
  tex->autorelease();
  return tex;
}

bool Texture::pixelsForUpload(std::vector<uint8_t>& rgba) const {
  if (source_ == Source::Pixels) {
    rgba = data_;
    return true;
  }
  std::vector<uint8_t> fileBytes;
  const std::vector<uint8_t>* encoded = &data_;
  if (source_ == Source::File) {
    if (!readFile(key_, fileBytes)) return false;
    encoded = &fileBytes;
  }
  int w = 0, h = 0;
  // The size recorded at creation must still hold: a file since replaced by one of other
  // dimensions fails here, and idFor gives kNoTexture.
  if (!ImageCodec::decode(encoded->data(), encoded->size(), rgba, w, h) || w != width_ || h != height_) return false;
  bleedEdgeColours(rgba.data(), w, h);
  return true;
}

TextureId Texture::idFor(RenderBackend& backend) {
  if (uploadedTo_ == &backend) return id_;
  freeUpload();
  uploadedTo_ = &backend;  // a failed upload is remembered too, so it is not retried every frame
  std::vector<uint8_t> rgba;
  if (backend.wantsPixels() && !pixelsForUpload(rgba)) return id_ = kNoTexture;
  // Here rgba is empty when the backend wants no pixels; it then gets null with the key and size.
  id_ = backend.upload(key_, width_, height_, rgba.empty() ? nullptr : rgba.data());
  return id_;
}

void Texture::invalidate() {
  uploadedTo_ = nullptr;
  id_ = kNoTexture;
}

// Only the backend that is installed now is known to be alive; an upload to an
// earlier one is simply forgotten.
void Texture::freeUpload() {
  if (uploadedTo_ && id_ != kNoTexture && uploadedTo_ == Director::get().getRenderBackend()) {
    uploadedTo_->free(id_);
  }
  invalidate();
}

void Texture::invalidateAll() {
  // invalidate only resets fields: it frees nothing in the backend and leaves the set unchanged,
  // so the iteration stays valid.
  for (Texture* tex : liveTextures()) tex->invalidate();
}

size_t Texture::liveCount() { return liveTextures().size(); }

}  // namespace engine
