// PNG and JPEG from assets and from the network (URL sprites): the header checks,
// then the full decode, whose result must match what the header promised.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::ImageCodec::Info info;
  const bool probed = engine::ImageCodec::probe(data, size, info);
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  std::string error;
  const bool decoded = engine::ImageCodec::decode(data, size, rgba, width, height, &error);
  fuzz::require(!decoded || probed, "decoded what the probe refused");
  if (decoded) {
    fuzz::require(width == info.width && height == info.height, "decoded size differs from the header");
    fuzz::require(rgba.size() == size_t(width) * size_t(height) * 4, "pixel buffer of the wrong size");
    fuzz::require(rgba.size() <= engine::ImageCodec::kMaxPixelBytes, "pixel budget exceeded");
  } else {
    fuzz::require(rgba.empty() && width == 0 && height == 0 && !error.empty(), "a failure left results");
  }
  return 0;
}
