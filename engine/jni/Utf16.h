#pragma once
// UTF-8 <-> UTF-16 for Java strings. Java's own "modified UTF-8" differs from real
// UTF-8 for NUL and characters beyond U+FFFF, and Android rejects invalid input to
// NewStringUTF outright, so the bridge converts through UTF-16 itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::jni {

// Invalid or truncated sequences become U+FFFD.
std::vector<std::uint16_t> utf8ToUtf16(const char* text);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(const std::uint16_t* units, std::size_t count);

}  // namespace engine::jni
