/*
 * Compares MobCrc32 with the well-known check value for "123456789", with 0 for empty input, and
 * with zlib's crc32 at four lengths.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "zidoda/MobCrc32.h"

TEST(MobCrc32, CheckValueEmptyInputAndAgreementWithZlib) {
  const char* check = "123456789";
  EXPECT_EQ(MobCrc32(reinterpret_cast<const unsigned char*>(check), 9), 0xCBF43926u);
  EXPECT_EQ(MobCrc32(nullptr, 0), 0u);

  std::vector<unsigned char> bytes(4099);
  // 131 is odd, so the pattern takes all 256 byte values before it repeats.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 131 + 7);
  for (const unsigned length : {1u, 2u, 255u, 4099u}) {
    SCOPED_TRACE(length);
    EXPECT_EQ(MobCrc32(bytes.data(), length), crc32(0, bytes.data(), length));
  }
}
