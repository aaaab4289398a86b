/*
 * Checks how two global flags are written to a file and read back as little-endian 32-bit words.
 * Each test builds the expected or input bytes with le() and compares them with what the save and
 * load calls do in the test's own DocDir. The flags are globals shared by both tests, so each test
 * sets them before using them.
 */
#include <gtest/gtest.h>

#include <string>

#include "DocDir.h"
#include "zidoda/MobGlobalData.h"

using ZidOda::g_bDisableAnalytics;
using ZidOda::g_bDisableKeychain;

namespace {
std::string le(int v) {
  std::string s;
  // Shifting as unsigned takes the low byte first: le(1) gives 01 00 00 00.
  for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF);
  return s;
}
}  // namespace

TEST(MobGlobalData, RoundTripWritesTheThreeTags) {
  DocDir doc;
  g_bDisableKeychain = true;
  g_bDisableAnalytics = false;
  MobSaveGlobalData("global.dat");
  EXPECT_EQ(testsupport::TempDir::read(doc.file("global.dat")),
            le(0) + le(1) + le(1) + le(1) + le(2) + le(0));
  // Both flags are flipped so that the load has to restore them.
  g_bDisableKeychain = false;
  g_bDisableAnalytics = true;
  EXPECT_TRUE(MobLoadGlobalData("global.dat"));
  EXPECT_TRUE(g_bDisableKeychain);
  EXPECT_FALSE(g_bDisableAnalytics);
}

TEST(MobGlobalData, MissingShortAndUnknownContent) {
  DocDir doc;
  g_bDisableKeychain = false;
  g_bDisableAnalytics = false;
  EXPECT_TRUE(MobLoadGlobalData("missing.dat"));
  EXPECT_FALSE(g_bDisableKeychain || g_bDisableAnalytics);

  // Ends right after tag 1: its value is missing.
  doc.write("cut.dat", le(0) + le(1) + le(1));
  EXPECT_FALSE(MobLoadGlobalData("cut.dat"));

  // Unknown tags carry no value; a stray byte at the end just stops the read.
  doc.write("odd.dat", le(7) + le(2) + le(5) + std::string(1, '\x01'));
  // Tag 7 is skipped, then tag 2 takes 5, which switches its flag on.
  EXPECT_TRUE(MobLoadGlobalData("odd.dat"));
  EXPECT_TRUE(g_bDisableAnalytics);
  EXPECT_FALSE(g_bDisableKeychain);
}
