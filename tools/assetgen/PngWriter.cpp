#include "PngWriter.h"

#include "FileOutput.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace assetgen {

namespace {

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 24));
  out.push_back(static_cast<uint8_t>(value >> 16));
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

void putChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  putBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t typeStart = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeStart, static_cast<uInt>(data.size() + 4));
  putBigEndian(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool PngWriter::write(const std::string& path, const Image& image, std::string& error) {
  const int width = image.width();
  const int height = image.height();
  if (width <= 0 || height <= 0) {
    error = "empty image for " + path;
    return false;
  }
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> raw((stride + 1) * static_cast<size_t>(height));
  const std::vector<uint8_t>& pixels = image.pixels();
  for (int y = 0; y < height; ++y) {
    uint8_t* dst = &raw[static_cast<size_t>(y) * (stride + 1)];
    const uint8_t* src = &pixels[static_cast<size_t>(y) * stride];
    dst[0] = 1;  // Sub: each byte minus the byte one pixel to the left
    for (size_t i = 0; i < stride; ++i) dst[i + 1] = static_cast<uint8_t>(src[i] - (i >= 4 ? src[i - 4] : 0));
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
    error = "zlib failed for " + path;
    return false;
  }
  packed.resize(packedSize);

  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  putBigEndian(header, static_cast<uint32_t>(width));
  putBigEndian(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  putChunk(file, "IHDR", header);
  putChunk(file, "IDAT", packed);
  putChunk(file, "IEND", {});

  return writeBytes(path, file, error);
}

}  // namespace assetgen
