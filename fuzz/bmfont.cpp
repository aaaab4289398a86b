// Bitmap font descriptions (.fnt text).
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/BMFont.h"

// Input may be parsed or refused, but a null font has to come with an error text; a parsed font is
// freed on return.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::unique_ptr<engine::BMFont> font = engine::BMFont::parse(text, &error);
  fuzz::require(font || !error.empty(), "a refused font without a reason");
  return 0;
}
