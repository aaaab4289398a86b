/*
 * Checks day numbers made from calendar dates, text and the system clock against one another and
 * against known UTC day counts. Consecutive dates must give consecutive numbers, and 0 is the
 * answer for input that is refused. Comparisons with UTC counts allow a day either way, because
 * the result depends on the local time zone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "zidoda/MobTime.h"

TEST(DayNumbers, TheThreeFormsAgreeAndDatesFollowEachOther) {
  const unsigned day = MobCalculateDay(2014, 12, 31);
  EXPECT_EQ(MobCalculateDay("2014-12-31", kMobDateFormat_YYYY_MM_DD), day);
  EXPECT_EQ(MobCalculateDay("2014/12/31", kMobDateFormat_YYYY_MM_DD), day);
  EXPECT_EQ(MobCalculateDay("20141231", kMobDateFormat_YYYYMMDD), day);
  EXPECT_EQ(MobCalculateDay(2015, 1, 1), day + 1);
  EXPECT_EQ(MobCalculateDay(2014, 12, 1), day - 30);
  // Noon of 31 December 2014, whatever the zone, lies within a day of UTC day 16435.
  EXPECT_NEAR(static_cast<double>(day), 16435.0, 1.0);
}

// Day numbers stay unsigned 32-bit seconds / 86400, which lasts to 2106; on a
// 32-bit build with a 32-bit time_t mktime fails past January 2038 instead.
TEST(DayNumbers, DatesPast2038CountOnLikeEarlierOnes) {
  struct Date {
    int year, month, day;
    double utcDay;  // days since 1 January 1970
  };
  for (const Date& d : {Date{2038, 1, 19, 24855}, Date{2038, 1, 20, 24856}, Date{2040, 1, 1, 25567},
                        Date{2099, 12, 31, 47481}}) {
    SCOPED_TRACE(std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day));
    const unsigned day = MobCalculateDay(d.year, d.month, d.day);
    EXPECT_NEAR(static_cast<double>(day), d.utcDay, 1.0);
    // For 31 December 2099 this asks for day 32 of December, so the conversion must carry an
    // overflowing day into 1 January 2100.
    EXPECT_EQ(MobCalculateDay(d.year, d.month, d.day + 1), day + 1);
  }
}

TEST(DayNumbers, TodayMatchesTheCalendarDate) {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char text[40];
  // The tm fields count years from 1900 and months from 0, hence the two corrections before the
  // date is printed as eight digits.
  std::snprintf(text, sizeof text, "%04d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  EXPECT_EQ(GetCurrentDay(), MobCalculateDay(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday));
  EXPECT_EQ(GetCurrentDay(), MobCalculateDay(text, kMobDateFormat_YYYYMMDD));
  EXPECT_NEAR(static_cast<double>(GetTimeInSeconds()), static_cast<double>(now), 2.0);
}

TEST(DayNumbers, TextShorterThanItsFormatIsRefused) {
  EXPECT_EQ(MobCalculateDay("2014-12-3", kMobDateFormat_YYYY_MM_DD), 0u);
  EXPECT_EQ(MobCalculateDay("2014123", kMobDateFormat_YYYYMMDD), 0u);
  EXPECT_EQ(MobCalculateDay("", kMobDateFormat_YYYYMMDD), 0u);
  EXPECT_EQ(MobCalculateDay(nullptr, kMobDateFormat_YYYYMMDD), 0u);
  // The text has its full eight digits here, so the refusal comes from the format value alone.
  EXPECT_EQ(MobCalculateDay("20141231", static_cast<eMobDateFormatType>(7)), 0u);
  EXPECT_FALSE(MobIsDateToday("20141231", "20141231"));
}
