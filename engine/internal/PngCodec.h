#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// libpng behind ImageCodec: header, decode to RGBA 8-bit and writing. Any damage
// libpng reports, a bad CRC included, fails the call with its message in `error`.
class PngCodec {
 public:
  static bool readSize(const uint8_t* data, size_t size, int& width, int& height, std::string& error);
  // Refuses images whose RGBA pixels would exceed maxBytes before allocating them.
  static bool decode(const uint8_t* data, size_t size, size_t maxBytes, std::vector<uint8_t>& rgba,
                     int& width, int& height, std::string& error);
  static bool write(const std::string& path, int width, int height, const uint8_t* rgba);
};

}  // namespace engine
