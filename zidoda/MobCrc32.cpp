/*
 * Computes a CRC-32 one byte at a time through a table of 256 remainders, built on first use.
 */
#include "zidoda/MobCrc32.h"

#include <cstdint>

namespace {
std::uint32_t s_crcTable[256];
bool s_bCrcTableBuilt = false;
}  // namespace

void MobCrc32Init() {
  for (std::uint32_t t = 0; t < 256; ++t) {
    std::uint32_t c = t;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    s_crcTable[t] = c;
  }
  s_bCrcTableBuilt = true;
}

// A length of 0 reads no data and gives 0, as the two inversions cancel.
unsigned int MobCrc32(const unsigned char* data, unsigned int length) {
  if (!s_bCrcTableBuilt) MobCrc32Init();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned int i = 0; i < length; ++i) crc = (crc >> 8) ^ s_crcTable[(crc ^ data[i]) & 0xFFu];
  return crc ^ 0xFFFFFFFFu;
}
