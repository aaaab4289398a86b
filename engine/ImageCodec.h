#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// PNG (libpng) and JPEG (libjpeg-turbo) reading and writing. Images arrive from
// the network too, so every size is checked from the header before any pixel
// buffer exists. Failures give false and a reason in `error`; no partial results.
class ImageCodec {
 public:
  enum class Format { Unknown, Png, Jpeg };

  // No side may exceed this...
  static constexpr int kMaxSide = 16384;
  // ...and the decoded RGBA pixels may take at most this many bytes (a 4096 x 4096
  // image; the game's largest texture is 768 x 1024).
  static constexpr size_t kMaxPixelBytes = size_t(64) << 20;

  struct Info {
    Format format = Format::Unknown;
    int width = 0;
    int height = 0;
  };

  // Size and kind without decoding pixels. Also checks that the data is complete
  // (a PNG reaches its end chunk, a JPEG its end marker), so truncated files are
  // refused here as they would be by a full decode.
  static bool probe(const uint8_t* data, size_t size, Info& info, std::string* error = nullptr);

  // Full decode to straight-alpha RGBA, 4 bytes per pixel, rows top to bottom.
  static bool decode(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& width,
                     int& height, std::string* error = nullptr);

  // Writes RGBA rows (top to bottom) to a file. JPEG drops alpha.
  static bool writePng(const std::string& path, int width, int height, const uint8_t* rgba);
  static bool writeJpeg(const std::string& path, int width, int height, const uint8_t* rgba,
                        int quality = 90);
};

}  // namespace engine
