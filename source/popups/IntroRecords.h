#pragma once
// The pages shown before a level: story pages (five chapters and the end), new
// items, new zibbles and the Survival rules. One record per page; the level table
// says which page comes before which story level.
#include "globals/Globals.h"
#include "engine/Types.h"

struct sIntroRecord {
  const char* szBackground;  // in g_szAppImageResDir
  int nCloseX, nCloseY;      // close button, design units
  const char* szTitleFont;   // in g_szAppFontDir; null: no title
  const char* szTitle;
  engine::Rgb titleColour;
  int nTitleX, nTitleY;
  const char* szBodyFont;    // null: kIntroDefaultBodyFont
  const char* szBody;        // null: no body
  int nBodyX, nBodyY;
  const char* szPicture;     // in g_szAppImageResDir; null: none
  int nPictureX, nPictureY;
};

constexpr int kNumIntroRecords = 29;
constexpr int kIntroRecordStoryEnd = 27;
constexpr int kIntroRecordSurvival = 28;
constexpr int kIntroLevelTableSize = 41;  // story level indices 0-40
constexpr int kNoIntroRecord = -1;
extern const char kIntroDefaultBodyFont[];

extern const sIntroRecord g_sIntroRecords[kNumIntroRecords];

// The record shown before story level nLevelIndex, or kNoIntroRecord.
int GetLevelIntroRecord(int nLevelIndex);

// The page before a level of the mode: story by the level table, Survival the
// rules before its first level, Little Ones none; none at all on a replay.
int GetIntroRecordForLevel(eGameMode mode, int nLevelIndex, bool bSkipIntro);
