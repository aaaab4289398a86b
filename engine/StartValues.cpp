#include "engine/StartValues.h"

#include <cstring>
#include <vector>

namespace engine {

namespace {

struct Remembered {
  void* address;
  std::vector<unsigned char> bytes;
};

// Filled during static initialisation, from any file: created on first use.
std::vector<Remembered>& remembered() {
  static std::vector<Remembered> list;
  return list;
}

}  // namespace

void StartValues::remember(void* address, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(address);
  remembered().push_back({address, std::vector<unsigned char>(bytes, bytes + size)});
}

void StartValues::restoreAll() {
  for (const Remembered& entry : remembered()) std::memcpy(entry.address, entry.bytes.data(), entry.bytes.size());
}

}  // namespace engine
