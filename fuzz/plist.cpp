// Property lists and the sprite-sheet atlases read from them.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/internal/AtlasFormat.h"
#include "engine/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built with an explicit length, so zero bytes inside the input reach the parser as well.
  const std::string xml(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::unique_ptr<engine::Plist> root = engine::Plist::parse(xml, &error);
  fuzz::require(root || !error.empty(), "a refused list without a reason");
  if (!root) return 0;
  engine::AtlasFormat::Sheet sheet;
  // The outcome goes unchecked: a well-formed list need not be an atlas, so a refusal here is
  // acceptable.
  engine::AtlasFormat::read(*root, sheet, &error);
  return 0;
}
