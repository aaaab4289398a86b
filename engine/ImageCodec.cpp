/*
 * Recognises PNG and JPEG data by its leading bytes and hands decoding and writing to the matching
 * codec. decode runs probe first, which checks format, completeness, header and size limits in
 * that order, so bad input is turned away before pixels are decoded. Width and height are set only
 * on success, and a failed decode leaves no pixels behind.
 */
#include "engine/ImageCodec.h"

#include <cstring>

#include "engine/internal/JpegCodec.h"
#include "engine/internal/PngCodec.h"

namespace engine {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t bigEndian32(const uint8_t* p) {
  // Each byte is widened to unsigned first; as an int, a top byte of 0x80 or more shifted by 24
  // would not fit.
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

ImageCodec::Format formatOf(const uint8_t* data, size_t size) {
  if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return ImageCodec::Format::Png;
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageCodec::Format::Jpeg;
  return ImageCodec::Format::Unknown;
}

// Walks the chunk headers up to IEND without inflating anything.
bool pngComplete(const uint8_t* data, size_t size) {
  // Starts after the signature. A chunk takes 12 bytes (length, type, CRC) besides its data, so
  // one at 8 with length 13 puts the next at 8 + 12 + 13 = 33.
  size_t pos = 8;
  while (pos + 12 <= size) {
    const uint32_t length = bigEndian32(data + pos);
    if (std::memcmp(data + pos + 4, "IEND", 4) == 0) return true;
    const size_t next = pos + 12 + size_t(length);
    // The first test catches wrap-around where size_t has 32 bits, the second a chunk whose data
    // is cut off.
    if (next < pos || next > size) return false;
    pos = next;
  }
  return false;
}

// A JPEG ends with the EOI marker; writers may pad a few bytes after it.
bool jpegComplete(const uint8_t* data, size_t size) {
  const size_t from = size > 64 ? size - 64 : 0;
  // The index is compared before it is decremented, so i - 1 never falls below from: with 100
  // bytes, from is 36 and i runs from 99 down to 37.
  for (size_t i = size; i-- > from + 1;) {
    if (data[i - 1] == 0xFF && data[i] == 0xD9) return true;
  }
  return false;
}

void setError(std::string* error, const std::string& why) {
  if (error) *error = why;
}

}  // namespace

bool ImageCodec::probe(const uint8_t* data, size_t size, Info& info, std::string* error) {
  // Reset first, so a failed probe leaves format Unknown and a zero size.
  info = Info{};
  if (!data || size == 0) {
    setError(error, "no image data");
    return false;
  }
  const Format format = formatOf(data, size);
  if (format == Format::Unknown) {
    setError(error, "neither PNG nor JPEG");
    return false;
  }
  const bool complete = format == Format::Png ? pngComplete(data, size) : jpegComplete(data, size);
  if (!complete) {
    setError(error, "image data is truncated");
    return false;
  }
  int w = 0, h = 0;
  std::string why;
  const bool read = format == Format::Png ? PngCodec::readSize(data, size, w, h, why)
                                          : JpegCodec::readSize(data, size, w, h, why);
  if (!read) {
    setError(error, "unreadable image header: " + why);
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    setError(error, "image size out of range");
    return false;
  }
  // Sides can pass while the area does not: 16384 x 16384 x 4 is 1 GiB against 64 MiB. The side
  // check above keeps this product within even a 32-bit size_t; 4096 x 4096 meets the limit
  // exactly and passes.
  if (size_t(w) * size_t(h) * 4 > kMaxPixelBytes) {
    setError(error, "image too large");
    return false;
  }
  info.format = format;
  info.width = w;
  info.height = h;
  return true;
}

bool ImageCodec::decode(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& width,
                        int& height, std::string* error) {
  rgba.clear();
  width = height = 0;
  Info info;
  if (!probe(data, size, info, error)) return false;
  int w = 0, h = 0;
  std::string why;
  // The codec gets the byte limit too, and the size returned to the caller is the one it reports,
  // not the probed one.
  const bool ok = info.format == Format::Png ? PngCodec::decode(data, size, kMaxPixelBytes, rgba, w, h, why)
                                             : JpegCodec::decode(data, size, kMaxPixelBytes, rgba, w, h, why);
  if (!ok) {
    rgba.clear();
    setError(error, "cannot decode image: " + why);
    return false;
  }
  width = w;
  height = h;
  return true;
}

bool ImageCodec::writePng(const std::string& path, int width, int height, const uint8_t* rgba) {
  // Only null and non-positive sizes are caught here; the caller must supply width * height * 4
  // bytes.
  if (!rgba || width <= 0 || height <= 0) return false;
  return PngCodec::write(path, width, height, rgba);
}

bool ImageCodec::writeJpeg(const std::string& path, int width, int height, const uint8_t* rgba,
                           int quality) {
  if (!rgba || width <= 0 || height <= 0) return false;
  return JpegCodec::write(path, width, height, rgba, quality);
}

}  // namespace engine
