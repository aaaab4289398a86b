/*
 * Checks the arithmetic behind a level summary: crush and health bonuses, splat rating, crystals
 * awarded and the step sizes. A table drives the overload that takes each input as an argument,
 * and a second test sets globals and calls the short overload, expecting the same results. Both
 * compare through one helper, field by field.
 */
#include <gtest/gtest.h>

#include "popups/SummaryBonus.h"

namespace {

struct sBonusCase {
  const char* name;
  eGameMode mode;
  int level, health, kills, best, survivalKills;
  float survivalTime;
  sSummaryBonus expected;
};

// EXPECT rather than ASSERT lets one run report every differing field, and the name tells which
// table row failed.
void expectBonus(const sSummaryBonus& got, const sSummaryBonus& want, const char* name) {
  EXPECT_EQ(got.nCrushBonus, want.nCrushBonus) << name;
  EXPECT_EQ(got.nHealthBonus, want.nHealthBonus) << name;
  EXPECT_EQ(got.nSplats, want.nSplats) << name;
  EXPECT_EQ(got.nCrystalsAwarded, want.nCrystalsAwarded) << name;
  EXPECT_EQ(got.nCrushStep, want.nCrushStep) << name;
  EXPECT_EQ(got.nHealthStep, want.nHealthStep) << name;
}

}  // namespace

// Health pays 2, 3, 4, 6 or 10 points each in chapters 1 to 5, ten levels to a chapter: index 25
// with 60 health gives 60 * 4 = 240. Some health earns one splat, 50 two, 100 three. Crystals pay
// only for splats above the best, so 2 against a best of 1 gives 1. Steps are a tenth of the
// bonus, rounded down but at least 1: 147 gives 14, 7 gives 1.
TEST(SummaryBonus, BonusesRatingAndCrystalsOverEndsOfLevels) {
  // crush, health, splats, crystals, crush step, health step
  const sBonusCase cases[] = {
      {"full health, all 30 kills, chapter 1", eGameModeStory, 0, 100, 30, 0, 0, 0, {30, 200, 3, 3, 3, 20}},
      {"full health, best already 3", eGameModeStory, 3, 100, 30, 3, 0, 0, {30, 200, 3, 0, 3, 20}},
      {"chapter 3 at 60 health, best 1", eGameModeStory, 25, 60, 7, 1, 0, 0, {7, 240, 2, 1, 1, 24}},
      {"low health, chapter 5", eGameModeStory, 45, 1, 12, 0, 0, 0, {12, 10, 1, 1, 1, 1}},
      {"49 health is one splat", eGameModeStory, 14, 49, 120, 0, 0, 0, {120, 147, 1, 1, 12, 14}},
      {"worse than the best", eGameModeStory, 30, 50, 9, 3, 0, 0, {9, 300, 2, 0, 1, 30}},
      {"lost level, few kills", eGameModeStory, 12, 0, 5, 2, 0, 0, {5, 0, 0, 0, 1, 1}},
      {"no kills at all", eGameModeStory, 9, 100, 0, 0, 0, 0, {0, 200, 3, 3, 1, 20}},
      {"last level of chapter 1", eGameModeStory, 9, 50, 10, 0, 0, 0, {10, 100, 2, 2, 1, 10}},
      {"first level of chapter 2", eGameModeStory, 10, 50, 10, 0, 0, 0, {10, 150, 2, 2, 1, 15}},
      {"chapter 4", eGameModeStory, 39, 50, 10, 0, 0, 0, {10, 300, 2, 2, 1, 30}},
      {"chapter 5", eGameModeStory, 40, 50, 10, 0, 0, 0, {10, 500, 2, 2, 1, 50}},
      {"Survival: earlier kills and whole seconds", eGameModeSurvival, 3, 0, 17, 0, 40, 95.7f, {40, 380, 0, 0, 4, 38}},
      {"Survival under a second", eGameModeSurvival, 0, 0, 3, 0, 0, 0.9f, {0, 0, 0, 0, 1, 1}},
  };
  for (const sBonusCase& c : cases)
    expectBonus(CalculateSummaryBonus(c.mode, c.level, c.health, c.kills, c.best, c.survivalKills, c.survivalTime),
                c.expected, c.name);
}

// The two arguments are the Survival kills and time; 99 and 99.0f must leave the story result
// untouched.
TEST(SummaryBonus, TheGlobalsOfTheEndedLevelFeedIt) {
  g_eGameMode = eGameModeStory;
  g_nGameLevel[eGameModeStory] = 25;
  g_nHealthLeft = 60;
  g_nDeadZibbles = 7;
  g_nLevelSplats[25] = 1;
  expectBonus(CalculateSummaryBonus(99, 99.0f), {7, 240, 2, 1, 1, 24}, "story globals");

  g_eGameMode = eGameModeSurvival;
  g_nGameLevel[eGameModeSurvival] = 60;  // a long run: past the story's levels
  g_nHealthLeft = 0;
  // g_nDeadZibbles still holds 7 here, so a crush bonus of 40 proves the argument is used; 95
  // whole seconds at 4 points give 380.
  expectBonus(CalculateSummaryBonus(40, 95.7f), {40, 380, 0, 0, 4, 38}, "survival globals");
}
