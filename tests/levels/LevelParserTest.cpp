/*
 * Feeds level text to the parser and compares the resulting waves field by field. Parse copies the
 * waves out and releases the record, so the tests hold plain vectors. The table runs through both
 * line-end styles, and further tests cover mixed separators and the built-in level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/LevelData.h"

namespace {

std::vector<SLevelWave> Parse(const std::string& text) {
  SLevelData* data = ParseLevelData(text.c_str());
  // The copy must be made before ReleaseLevelData, since the waves belong to the record. Empty
  // text must still give a record, because data is read without a null check.
  std::vector<SLevelWave> waves(data->m_pWaves, data->m_pWaves + data->m_nWaves);
  ReleaseLevelData(data);
  return waves;
}

std::string WithCrlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

void ExpectWaves(const std::vector<SLevelWave>& got, const std::vector<SLevelWave>& want) {
  // A fatal check: with differing sizes the loop below could index past the end of got.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("wave " + std::to_string(i));
    EXPECT_EQ(got[i].m_eType, want[i].m_eType);
    EXPECT_EQ(got[i].m_nCount, want[i].m_nCount);
    EXPECT_FLOAT_EQ(got[i].m_fStart, want[i].m_fStart);
    EXPECT_FLOAT_EQ(got[i].m_fInterval, want[i].m_fInterval);
  }
}

struct ParseCase {
  const char* name;
  const char* text;  // written with '\n'; each case also runs with "\r\n"
  std::vector<SLevelWave> waves;
};

// Expected types are one less than in the text. Fields a line leaves out come from the line
// before: after "3,4,12.5,0.75", the line "5,2" gives {4, 2, 12.5, 0.75}. A line of unknown kind
// still passes its fields on, so "13,1" after "14,2,4,1" starts at 4. A line with a bad time
// passes on nothing, which is why the last case ends with start and interval 0.
const ParseCase kCases[] = {
    {"type is stored 0-based, comment cut", "3,4,12.5,0.75 // yellow pair\n", {{2, 4, 12.5f, 0.75f}}},
    {"no line end at the end of the text", "1,3,5,2", {{0, 3, 5.0f, 2.0f}}},
    {"blank, whitespace and comment-only lines make no wave",
     "// level 7\n\n   \n\t// indented note\n1,1,1,0\n\n\n// end\n",
     {{0, 1, 1.0f, 0.0f}}},
    {"missing fields keep the previous line's values", "3,4,12.5,0.75\n5,2\n7\n",
     {{2, 4, 12.5f, 0.75f}, {4, 2, 12.5f, 0.75f}, {6, 2, 12.5f, 0.75f}}},
    {"a non-numeric line repeats the previous wave", "2,5,10,0\nsaucers again\n",
     {{1, 5, 10.0f, 0.0f}, {1, 5, 10.0f, 0.0f}}},
    {"a non-numeric first line names no kind and is dropped", "hello\n1,2,3,0.5\n",
     {{0, 2, 3.0f, 0.5f}}},
    {"kinds outside 1..13 are dropped, their fields still carry over",
     "0,3,1,1\n14,2,4,1\n13,1\n", {{12, 1, 4.0f, 1.0f}}},
    {"a comment right after the numbers", "4,2,8,1//two\n", {{3, 2, 8.0f, 1.0f}}},
    {"empty text", "", {}},
    {"counts beyond the zibble queue are cut to it", "1,2147483647,1,0.5\n2,99999999999\n",
     {{0, 512, 1.0f, 0.5f}, {1, 512, 1.0f, 0.5f}}},
    // Found by fuzzing: the smallest type overflowed when it was made 0-based.
    {"types at the ends of the integer range are unknown kinds", "-2147483648,1,1,1\n-99999999999,1\n2,1,1,1\n",
     {{1, 1, 1.0f, 1.0f}}},
    {"lines with times not finite or out of range are dropped and carry nothing",
     "1,3,inf,1\n1,2,1,nan\n1,1,1e30,1\n1,1,2,-1e6\n2,1\n", {{1, 1, 0.0f, 0.0f}}},
};

TEST(LevelParser, TableOfLinesWithLfAndCrlf) {
  for (const ParseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ExpectWaves(Parse(c.text), c.waves);
    ExpectWaves(Parse(WithCrlf(c.text)), c.waves);
  }
}

TEST(LevelParser, CrlfAnywhereMakesBothCharactersSeparators) {
  // One "\r\n" switches the whole text; lone '\r' and '\n' then end lines too.
  ExpectWaves(Parse("1,1,1,0\n2,2,2,0\r3,3,3,0\r\n"),
              {{0, 1, 1.0f, 0.0f}, {1, 2, 2.0f, 0.0f}, {2, 3, 3.0f, 0.0f}});
}

TEST(LevelParser, BuiltInLevelIsTheSameForEveryNumber) {
  SLevelData* data = GetLevelData(1);
  // The same pointer comes back, not an equal copy, so a change made through it would show for
  // every level number.
  EXPECT_EQ(data, GetLevelData(37));
  ASSERT_EQ(data->m_nWaves, 10);
  int zibbles = 0;
  for (int w = 0; w < data->m_nWaves; ++w) {
    EXPECT_EQ(data->m_pWaves[w].m_eType, 0);
    zibbles += data->m_pWaves[w].m_nCount;
  }
  EXPECT_EQ(zibbles, 26);
  EXPECT_FLOAT_EQ(data->m_pWaves[9].m_fStart, 34.0f);
  ReleaseLevelData(data);  // the built-in record is never freed
  // Asked for again after the release, to show that the shared record is still intact.
  EXPECT_EQ(GetLevelData(1)->m_nWaves, 10);
}

}  // namespace
