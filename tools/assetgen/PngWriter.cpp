/*
 * Encodes an image as PNG in memory with libpng and passes the finished bytes to writeBytes, which
 * is not called when encoding fails.
 */
#include "PngWriter.h"

#include "FileOutput.h"

#include <png.h>

#include <cstdint>
#include <vector>

namespace assetgen {

bool PngWriter::write(const std::string& path, const Image& image, std::string& error) {
  const int width = image.width();
  const int height = image.height();
  if (width <= 0 || height <= 0) {
    error = "empty image for " + path;
    return false;
  }
  png_image info{};
  info.version = PNG_IMAGE_VERSION;
  info.width = static_cast<png_uint_32>(width);
  info.height = static_cast<png_uint_32>(height);
  info.format = PNG_FORMAT_RGBA;
  const std::vector<uint8_t>& pixels = image.pixels();
  png_alloc_size_t size = 0;
  std::vector<uint8_t> file;
  // The first call gives the size to allocate; the second encodes and sets size to the bytes used,
  // hence the later resize. An empty buffer marks failure of either call.
  if (png_image_write_get_memory_size(info, size, 0, pixels.data(), 0, nullptr)) {
    file.resize(size);
    if (!png_image_write_to_memory(&info, file.data(), &size, 0, pixels.data(), 0, nullptr)) file.clear();
  }
  if (file.empty()) {
    error = "libpng failed for " + path + ": " + info.message;
    return false;
  }
  file.resize(size);
  return writeBytes(path, file, error);
}

}  // namespace assetgen
