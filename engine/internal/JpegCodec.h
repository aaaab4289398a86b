#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// libjpeg-turbo behind ImageCodec: header, decode to RGBA and writing.
class JpegCodec {
 public:
  static bool readSize(const uint8_t* data, size_t size, int& width, int& height, std::string& error);
  // Refuses images whose RGBA pixels would exceed maxBytes before allocating them;
  // the decoder's own working memory is held to a small multiple of that.
  static bool decode(const uint8_t* data, size_t size, size_t maxBytes, std::vector<uint8_t>& rgba,
                     int& width, int& height, std::string& error);
  static bool write(const std::string& path, int width, int height, const uint8_t* rgba, int quality);
};

}  // namespace engine
