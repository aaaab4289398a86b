/*
 * Checks which level file a game mode and a 0-based level index lead to. The first fifty indices
 * map straight to index + 1, while survival beyond them draws from the last ten files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "globals/Globals.h"
#include "play/LevelData.h"

namespace {

TEST(LevelChoice, EveryModePlaysTheFileAfterItsIndex) {
  for (int mode : {eGameModeStory, eGameModeSurvival, eGameModeLittleOnes}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(GetLevelFileNumber(mode, 0), 1);
    EXPECT_EQ(GetLevelFileNumber(mode, 6), 7);
    EXPECT_EQ(GetLevelFileNumber(mode, 49), 50);
  }
  EXPECT_EQ(GetLevelFileNumber(eGameModeLittleOnes, 50), 51);
}

TEST(LevelChoice, SurvivalPastTheFiftiethLevelStaysInTheLastChapter) {
  srand48(1234);
  std::set<int> drawn;
  // 500 draws over files 41 to 50, so a number that never appears points to a wrong range.
  for (int index = 50; index < 550; ++index) {
    const int number = GetLevelFileNumber(eGameModeSurvival, index);
    ASSERT_GE(number, 41) << index;
    ASSERT_LE(number, 50) << index;
    drawn.insert(number);
  }
  EXPECT_EQ(drawn.size(), 10u);  // every level of the chapter comes up
}

}  // namespace
