/*
 * Table-driven checks of the text helpers: comma grouping, small C-string functions, URL coding
 * and version comparison. Most cases pin down edges such as empty text, short buffers and bytes
 * above 0x7F. Strings returned by the duplicating and URL functions are released with free by the
 * caller.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "zidoda/MobString.h"
#include "zidoda/MobUrl.h"
#include "zidoda/MobVersion.h"

TEST(MobStrFormatWithCommas, SeparatesThousandsOfTheIntegerPart) {
  const std::pair<const char*, const char*> table[] = {
      {"1234567", "1,234,567"}, {"1234.50", "1,234.50"}, {"999", "999"},   {"1000", "1,000"},
      {"100000", "100,000"},    {"", ""},                {".5", ".5"},     {"12345.6789", "12,345.6789"},
  };
  for (const auto& [in, out] : table) {
    char buffer[32];
    MobStrFormatWithCommas(in, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, out) << in;
    FormatWithCommas(in, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, out) << in;
  }
  // Six bytes hold five characters and the terminator, so the full 1,234,567 is cut at its end to
  // 1,234.
  char small[6];
  MobStrFormatWithCommas("1234567", small, sizeof small);
  EXPECT_STREQ(small, "1,234");
}

// With the flag set, the last two digits become the decimals and are padded with zeros, so 5 gives
// 0.05. Without it the same number is grouped as a whole. The largest 64-bit value needs 26
// characters plus the terminator.
TEST(MobStrFormatValueWithCommas, WithAndWithoutCents) {
  char out[40];
  MobStrFormatValueWithCommas(out, sizeof out, 123456789, true);
  EXPECT_STREQ(out, "1,234,567.89");
  MobStrFormatValueWithCommas(out, sizeof out, 123456789, false);
  EXPECT_STREQ(out, "123,456,789");
  MobStrFormatValueWithCommas(out, sizeof out, 5, true);
  EXPECT_STREQ(out, "0.05");
  MobStrFormatValueWithCommas(out, sizeof out, 18446744073709551615ull, true);
  EXPECT_STREQ(out, "184,467,440,737,095,516.15");
  EXPECT_STREQ(FormatCreditsString(1999, out, sizeof out), "19.99");
  EXPECT_STREQ(FormatCreditsString(5, out, sizeof out), "0.05");
}

TEST(MobString, SmallHelpers) {
  char abca[] = "abca";
  EXPECT_EQ(MobStrrchr(abca, 'a'), abca + 3);
  // Searching for 0 yields null, unlike the standard strrchr, which finds the terminator.
  EXPECT_EQ(MobStrrchr("abc", 0), nullptr);
  EXPECT_EQ(MobStrrchr("abc", 'z'), nullptr);
  char high[] = "x\xE9y";  // bytes above 0x7F match as bytes
  EXPECT_EQ(MobStrrchr(high, 0xE9), high + 1);

  char rev[] = "abcd";
  EXPECT_STREQ(MobStrRev(rev), "dcba");
  char odd[] = "abc";
  EXPECT_STREQ(MobStrRev(odd), "cba");
  // Only ASCII letters are lowered; the byte 0xC9 must stay as it is.
  char mixed[] = "MiXeD 1\xC9";
  EXPECT_STREQ(MobStrlwr(mixed), "mixed 1\xC9");

  EXPECT_EQ(MobStrHash(""), 5381u);
  EXPECT_EQ(MobStrHash("a"), 5381u * 33 + 'a');
  // A signed char would add -1 here in place of 255.
  EXPECT_EQ(MobStrHash("\xFF"), 5381u * 33 + 255);  // bytes count unsigned

  EXPECT_EQ(MobStrDup(nullptr), nullptr);
  char* copy = MobStrDup("copy");
  EXPECT_STREQ(copy, "copy");
  std::free(copy);
  EXPECT_EQ(MobStrCaseCmp("Hello", "hELLO"), 0);
  // Holds only after case folding: as raw bytes, 'a' (97) is above 'B' (66).
  EXPECT_LT(MobStrCaseCmp("a", "B"), 0);
}

// url_encode escapes reserved characters, and its flag chooses plus or %20 for a space.
// MobUrlEncode keeps separators such as & and / so that a whole address stays usable, but still
// escapes spaces, percent signs and non-ASCII bytes.
TEST(MobUrl, EncodersAndDecoder) {
  struct Case {
    const char* in;
    const char* formPlus;
    const char* formPercent;
    const char* whole;
  };
  const Case table[] = {
      {"a b&c", "a+b%26c", "a%20b%26c", "a%20b&c"},
      {"-_.~", "-_.~", "-_.~", "-_.~"},
      {"x=1:/?,'", "x%3d1%3a%2f%3f%2c%27", "x%3d1%3a%2f%3f%2c%27", "x=1:/?,'"},
      {"caf\xC3\xA9", "caf%c3%a9", "caf%c3%a9", "caf%c3%a9"},
      {"100%", "100%25", "100%25", "100%25"},
      {"", "", "", ""},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.in);
    char* a = url_encode(c.in, true);
    char* b = url_encode(c.in, false);
    char* w = MobUrlEncode(c.in);
    EXPECT_STREQ(a, c.formPlus);
    EXPECT_STREQ(b, c.formPercent);
    EXPECT_STREQ(w, c.whole);
    std::free(a);
    std::free(b);
    std::free(w);
  }
  // A percent sign without two hex digits after it is dropped and the text behind it kept, so a%2
  // gives a2. Hex digits may be in either case.
  const std::pair<const char*, const char*> decoded[] = {
      {"%41%4a+x%", "AJ x"}, {"%4", "4"}, {"100%", "100"}, {"a%2", "a2"},
      {"caf%C3%A9", "caf\xC3\xA9"}, {"plain", "plain"}, {"", ""},
  };
  for (const auto& [in, out] : decoded) {
    char* d = url_decode(in);
    EXPECT_STREQ(d, out) << in;
    std::free(d);
  }
}

// Parts compare as numbers, so 1.0.5 comes before 1.0.10, and a later part counts only when the
// earlier ones are equal.
TEST(MobCompareVersions, MajorThenMinorThenRevision) {
  struct Case {
    int a[3], b[3], expected;
  };
  const Case table[] = {
      {{1, 0, 5}, {1, 0, 10}, -1}, {{2, 0, 0}, {1, 9, 9}, 1}, {{1, 2, 3}, {1, 2, 3}, 0},
      {{1, 3, 0}, {1, 2, 9}, 1},   {{0, 9, 9}, {1, 0, 0}, -1},
  };
  for (const Case& c : table)
    EXPECT_EQ(MobCompareVersions(c.a[0], c.a[1], c.a[2], c.b[0], c.b[1], c.b[2]), c.expected)
        << c.a[0] << "." << c.a[1] << "." << c.a[2];
}
