#pragma once
// An image the backend can draw. Headless backends (wantsPixels() false) get only
// the size and key, so loading a PNG there reads nothing but its header; a drawing
// backend gets decoded RGBA whose transparent texels next to visible ones carry
// those texels' colour (engine/internal/EdgeBleed.h), so filtered edges stay
// clean. Uploading happens on first use with a backend and again when a
// different backend (or a rebuilt context) needs it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/RenderBackend.h"
#include "engine/Types.h"

namespace engine {

// Pixel format numbers as the memory accounting knows them. Decoded files and raw
// RGBA are RGBA8888 (0).
enum class PixelFormat { RGBA8888 = 0, RGB888, RGB565, A8, I8, AI88, RGBA4444, RGB5A1 };

class Texture : public Object {
 public:
  // From a PNG/JPEG file (full path). Null with a reason when the file is missing,
  // not an image, or cut off. Not autoreleased: the caller (the cache) owns it.
  static Texture* loadFile(const std::string& fullPath, std::string* error = nullptr);
  // From encoded PNG/JPEG bytes, e.g. a download; `key` names it in records.
  // Autoreleased; null when the bytes are not a complete image.
  static Texture* createWithImageData(const uint8_t* data, size_t size, const std::string& key,
                                      std::string* error = nullptr);
  // From straight-alpha RGBA rows, top row first (w * h * 4 bytes). Autoreleased.
  static Texture* createWithPixels(const uint8_t* rgba, int widthPx, int heightPx,
                                   const std::string& key = "pixels");
  ~Texture() override;

  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  PixelFormat getPixelFormat() const { return format_; }
  Size getContentSize() const { return Size(float(width_), float(height_)); }  // points = pixels
  const std::string& getKey() const { return key_; }

  // The backend's id for this texture, uploading it first when needed. kNoTexture
  // when the pixels cannot be had any more (the file vanished).
  TextureId idFor(RenderBackend& backend);
  // Whether idFor(backend) has run since the last invalidate (a failed upload counts).
  bool isUploadedTo(const RenderBackend& backend) const { return uploadedTo_ == &backend; }
  // Forgets the upload; the next idFor uploads again (a rebuilt context).
  void invalidate();

  // Every live texture, for a context rebuild.
  static void invalidateAll();
  static size_t liveCount();

 private:
  enum class Source { File, Encoded, Pixels };
  Texture(Source source, std::string key, int w, int h);
  bool pixelsForUpload(std::vector<uint8_t>& rgba) const;
  void freeUpload();

  Source source_;
  std::string key_;   // full path for files
  int width_ = 0, height_ = 0;
  PixelFormat format_ = PixelFormat::RGBA8888;
  std::vector<uint8_t> data_;  // encoded bytes or raw RGBA, for sources other than files

  RenderBackend* uploadedTo_ = nullptr;
  TextureId id_ = kNoTexture;
};

}  // namespace engine
