#pragma once
// The version line under the loading picture and in the settings window:
// "<game> v<version> Build <build>", a line break and the maker's legal notice.
#include <cstddef>

// Longest text FormatVersionLine writes, with its terminator.
constexpr std::size_t kVersionLineSize = 160;

// Into out (bounded by size; cut when too small).
void FormatVersionLine(char* out, std::size_t size);
