#pragma once
// Wall-clock seconds and day numbers. A day number is the local instant of noon of
// that date in seconds since the epoch, divided by 86400, so consecutive dates give
// consecutive numbers whatever the time zone or daylight-saving rule.

// A fixed underlying type: values from outside (files, callers) that name no
// enumerator stay well-defined, so the range checks that refuse them are too.
enum eMobDateFormatType : int {
  kMobDateFormat_YYYYMMDD = 0,    // "20141231"
  kMobDateFormat_YYYY_MM_DD = 1,  // "2014-12-31", any one separator character
};

// time(NULL) as unsigned 32-bit seconds.
unsigned int GetTimeInSeconds();
// Day number of today.
unsigned int GetCurrentDay();
// Day number of a calendar date (month 1-12).
unsigned int MobCalculateDay(int year, int month, int day);
// Day number of a date text in the given format; 0 for a text shorter than the
// format, a null text or an unknown format.
unsigned int MobCalculateDay(const char* date, eMobDateFormatType format);
// Not available on this platform: always false.
bool MobIsDateToday(const char* a, const char* b);
