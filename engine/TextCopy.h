#pragma once
// Bounded copies of text into fixed buffers.
#include <cstddef>
#include <string>

namespace engine {

// Copies text into out[size] with its terminator, cut at a UTF-8 character boundary
// when it does not fit. Returns false when it was cut (or size is 0).
bool copyBounded(const std::string& text, char* out, std::size_t size);

}  // namespace engine
