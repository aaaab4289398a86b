/*
 * Turns dates into day numbers by setting a tm to local noon and letting mktime convert it. Date
 * texts are cut into fields and go through the numeric overload, so all routes give comparable
 * numbers.
 */
#include "zidoda/MobTime.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Noon of today's local date, with today's daylight-saving flag.
std::tm noonToday() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  t.tm_sec = 0;
  t.tm_min = 0;
  t.tm_hour = 12;
  return t;
}

unsigned int dayNumber(std::tm& t) {
  return static_cast<unsigned int>(std::mktime(&t)) / 86400u;
}

// atoi of count characters of text starting at offset.
int field(const char* text, int offset, int count) {
  // The zeroed buffer supplies the terminator for atoi, so count must stay below 8; callers here
  // pass 4 or 2.
  char digits[8] = {};
  std::memcpy(digits, text + offset, static_cast<std::size_t>(count));
  return std::atoi(digits);
}

}  // namespace

unsigned int GetTimeInSeconds() { return static_cast<unsigned int>(std::time(nullptr)); }

unsigned int GetCurrentDay() {
  std::tm t = noonToday();
  return dayNumber(t);
}

unsigned int MobCalculateDay(int year, int month, int day) {
  std::tm t = noonToday();
  t.tm_mday = day;
  // tm counts months from 0 and years from 1900: 2014-12-31 is stored as 114, 11, 31.
  t.tm_mon = month - 1;
  t.tm_year = year - 1900;
  return dayNumber(t);
}

unsigned int MobCalculateDay(const char* date, eMobDateFormatType format) {
  if (!date) return 0;
  const std::size_t length = std::strlen(date);
  switch (format) {
    case kMobDateFormat_YYYYMMDD:
      if (length < 8) return 0;
      return MobCalculateDay(field(date, 0, 4), field(date, 4, 2), field(date, 6, 2));
    case kMobDateFormat_YYYY_MM_DD:
      if (length < 10) return 0;
      // Offsets 4 and 7 hold the separators and are skipped without a check; text after the tenth
      // character is ignored.
      return MobCalculateDay(field(date, 0, 4), field(date, 5, 2), field(date, 8, 2));
  }
  return 0;
}

bool MobIsDateToday(const char*, const char*) { return false; }
