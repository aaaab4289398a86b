#include "engine/TextCopy.h"

#include <cstring>

namespace engine {

bool copyBounded(const std::string& text, char* out, std::size_t size) {
  if (!out || size == 0) return false;
  std::size_t n = text.size();
  const bool fits = n < size;
  if (!fits) {
    n = size - 1;
    // Step back over continuation bytes so no character is cut in half.
    std::size_t start = n;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    n = start;
  }
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return fits;
}

}  // namespace engine
