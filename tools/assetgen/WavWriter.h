#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Writes 16-bit PCM mono samples as a RIFF/WAVE file.
class WavWriter {
 public:
  static bool write(const std::string& path, const std::vector<int16_t>& samples, int sampleRate, std::string& error);
};

}  // namespace assetgen
