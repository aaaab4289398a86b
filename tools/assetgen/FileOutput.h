#pragma once
// Small file helpers shared by the writers.
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Writes `bytes` to `path`, replacing it; on failure sets error and returns false.
bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

// The last component of a slash-separated path.
std::string fileName(const std::string& path);

}  // namespace assetgen
