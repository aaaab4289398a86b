/*
 * Saves and loads the settings file through CSettings and compares the game's globals with what
 * was expected. The round trip sets the globals from a SavedValues, saves, overwrites them, loads
 * and captures them again. Because a mistake shared by saving and loading would cancel out there,
 * other tests compare or supply file images built by hand: a 4-byte CRC, then records of a 4-byte
 * tag and a payload. Failed loads are told apart by the analytics event that the fixture records.
 */
#include "save/CSettings.h"

#include <climits>
#include <functional>
#include <vector>

#include "globals/Globals.h"
#include "SaveFileTest.h"
#include "SavedValues.h"
#include "zidoda/MobTime.h"

namespace {

// Gives all fields of one type the same value, to drive them to their limits together. Two swapped
// fields would go unnoticed here; the "ordinary" case, with its distinct values, is the one that
// catches them.
SavedValues Filled(int32_t n, uint32_t u, bool b, const std::string& guid) {
  SavedValues v;
  v.volumeSfx = v.volumeMusic = v.coins = v.crystals = v.lastNewsNum = n;
  v.dayInterstitialShown = v.numInterstitialShownToday = v.maxInterstitialShownToday = n;
  v.levelReached = v.hintsShown = n;
  v.levelSplats.fill(n);
  v.ratePopupTime = v.sharePopupTime = v.checkForUpdateTime = v.bestSurvivalTime = u;
  v.mute = v.allowNotifications = b;
  v.supportGUID = guid;
  return v;
}

// 63 bytes, every one of them non-zero and most outside plain text.
std::string AllByteValuesGUID() {
  std::string guid;
  // Steps of 3 from 0x81 reach 0xFF at i = 42 and wrap to 0x02 at i = 43, so they jump over zero,
  // which would end the string early. With its closing zero the id takes 64 bytes, the longest
  // that the hand-made files below show being accepted.
  for (int i = 0; i < 63; ++i) guid += static_cast<char>(0x81 + i * 3);
  return guid;
}

}  // namespace

class CSettingsTest : public SaveFileTest {};

TEST_F(CSettingsTest, EverySavedGlobalComesBack) {
  // "smallest" uses 1 for the times because a popup time of 0 is replaced during the load; "zero"
  // covers that replacement separately.
  const struct {
    const char* name;
    SavedValues values;
  } cases[] = {
      {"ordinary", SavedValues::ForGeneration(7)},
      {"largest", Filled(INT32_MAX, UINT32_MAX, true, AllByteValuesGUID())},
      {"smallest", Filled(INT32_MIN, 1, false, "")},
      {"zero", Filled(0, 0, false, "")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.values.Apply();
    ASSERT_TRUE(CSettings().SaveBinary("pogwump.dat"));

    // Puts other values in the globals first, so that one the load fails to restore shows up as a
    // difference.
    SavedValues::ForGeneration(12345).Apply();
    g_dwBonusCreditTime = 0;
    // The load stamps the current time into some globals. Reading the clock on both sides keeps
    // the check valid when a second passes in between: with 100 before and 101 after, either value
    // is accepted.
    const uint32_t before = GetTimeInSeconds();
    ASSERT_TRUE(CSettings().LoadBinary("pogwump.dat"));
    const uint32_t after = GetTimeInSeconds();

    SavedValues expected = c.values;
    if (expected.ratePopupTime == 0) {
      // Popup times never stay 0: they start counting at the load.
      EXPECT_GE(g_dwRatePopupTime, before);
      EXPECT_LE(g_dwRatePopupTime, after);
      EXPECT_EQ(g_dwSharePopupTime, g_dwRatePopupTime);
      expected.ratePopupTime = expected.sharePopupTime = g_dwRatePopupTime;
    }
    EXPECT_EQ(SavedValues::Capture(), expected);
    EXPECT_GE(g_dwBonusCreditTime, before);
  }
  // The events are not cleared between cases, so this covers all the saves and loads above.
  EXPECT_TRUE(Events().empty());
}

// The exact form of a fresh file, read without CSettings.
TEST_F(CSettingsTest, WritesTheRecordsInTheirFixedOrder) {
  SavedValues v = SavedValues::ForGeneration(3);
  v.supportGUID = "abc";
  v.Apply();
  ASSERT_TRUE(CSettings().SaveBinary("pogwump.dat"));
  const std::string file = Read("pogwump.dat");
  ASSERT_GE(file.size(), 4u);
  // Everything after the first four bytes is covered by the CRC, recomputed here with zlib.
  EXPECT_EQ(file, WithCrc(file.substr(4)));

  // The tags have gaps and do not simply ascend: 17, the end marker, comes last. A bool takes one
  // payload byte, so its record is 5 bytes long where an integer's is 8. The id is stored with its
  // length, which counts the closing zero: "abc" gives 4.
  std::string expected = IntRecord(0, 2) + IntRecord(1, v.volumeSfx) +
                         IntRecord(2, v.volumeMusic) + Record(3, std::string(1, v.mute)) +
                         IntRecord(4, v.coins) + IntRecord(5, v.crystals) +
                         IntRecord(6, static_cast<int32_t>(v.ratePopupTime)) +
                         IntRecord(7, static_cast<int32_t>(v.sharePopupTime)) +
                         IntRecord(9, static_cast<int32_t>(v.checkForUpdateTime)) +
                         IntRecord(10, v.lastNewsNum) +
                         Record(11, std::string(1, v.allowNotifications)) +
                         IntRecord(14, v.dayInterstitialShown) +
                         IntRecord(15, v.numInterstitialShownToday) +
                         IntRecord(16, v.maxInterstitialShownToday) +
                         Record(21, Int32(4) + std::string("abc", 4));
  // Each level has a record of its own, 12 bytes long: tag, index and value.
  for (int i = 0; i < kNumStoryLevels; ++i) expected += Record(22, Int32(i) + Int32(v.levelSplats[i]));
  expected += IntRecord(23, static_cast<int32_t>(v.bestSurvivalTime)) +
              IntRecord(24, v.levelReached) + IntRecord(27, v.hintsShown) +
              IntRecord(17, 6543874);
  EXPECT_EQ(file.substr(4), expected);
}

// Files made by hand. Each starts from coins = 77; a rejected file must leave
// every global as it was, even when records before the bad one were good.
TEST_F(CSettingsTest, ReadsOnlyWellFormedFiles) {
  const std::string coins5 = IntRecord(4, 5);
  // A record is 8 bytes, so 1024 of them fill the 8192-byte buffer exactly. The limit counts data
  // without the CRC: a file of 8196 bytes still loads, and one more byte is refused.
  const std::string fullBuffer = [] {
    std::string s;
    while (s.size() < CSettings::kDataBufferSize) s += IntRecord(0, 2);
    return s;
  }();
  // A null event means that nothing may be reported. The names end with the tag that failed and
  // the last one read well: coins (4) followed by a bad splat record gives 22 and 4. With no good
  // record before it the last is 0, and a tag that is itself cut short is reported as -1. "no
  // records" passes because the CRC-32 of no data is 0.
  const struct {
    const char* name;
    std::string file;
    bool ok;
    const char* event;
    std::function<void()> check;
  } cases[] = {
      {"empty file", "", false, "ErrorLoadBinary_CRC_Size_Mismatch", nullptr},
      {"three bytes", std::string(3, '\0'), false, "ErrorLoadBinary_CRC_Size_Mismatch", nullptr},
      {"no records", std::string(4, '\0'), true, nullptr, nullptr},
      {"8192 data bytes", WithCrc(fullBuffer), true, nullptr, nullptr},
      {"8193 data bytes", WithCrc(fullBuffer + "x"), false, "ErrorLoadBinary_Size_Overflow",
       nullptr},
      {"wrong CRC", Int32(1) + coins5, false, "ErrorLoadBinary_CRC_Invalid", nullptr},
      {"unknown tag", WithCrc(coins5 + IntRecord(1, 50) + IntRecord(28, 0)), false,
       "ErrorLoadBinary_Tag_Invalid_28_Last_Good_1", nullptr},
      {"tag 8 is not a record", WithCrc(IntRecord(8, 0)), false,
       "ErrorLoadBinary_Tag_Invalid_8_Last_Good_0", nullptr},
      {"splat index 50", WithCrc(coins5 + Record(22, Int32(50) + Int32(3))), false,
       "ErrorLoadBinary_Tag_Invalid_22_Last_Good_4", nullptr},
      {"splat index -1", WithCrc(coins5 + Record(22, Int32(-1) + Int32(3))), false,
       "ErrorLoadBinary_Tag_Invalid_22_Last_Good_4", nullptr},
      {"splat index 49", WithCrc(Record(22, Int32(49) + Int32(3))), true, nullptr,
       [] { EXPECT_EQ(g_nLevelSplats[49], 3); }},
      {"wrong end marker", WithCrc(coins5 + IntRecord(17, 6543875)), false,
       "ErrorLoadBinary_Tag_Invalid_17_Last_Good_4", nullptr},
      {"records after the end marker", WithCrc(IntRecord(17, 6543874) + coins5), true, nullptr,
       [] { EXPECT_EQ(g_nCoins, 5); }},
      {"later record wins", WithCrc(coins5 + IntRecord(4, -9)), true, nullptr,
       [] { EXPECT_EQ(g_nCoins, -9); }},
      {"new-player days", WithCrc(IntRecord(25, 99)), true, nullptr,
       [] { EXPECT_EQ(g_dwNewUserDayCount, 4u); }},
      {"any non-zero byte is true", WithCrc(Record(3, "\x02") + Record(11, "\xff")), true,
       nullptr, [] { EXPECT_TRUE(g_bMute && g_bAllowNotifications); }},
      {"value cut short", WithCrc(coins5 + Record(5, "\x01\x02")), false,
       "ErrorLoadBinary_Tag_Invalid_5_Last_Good_4", nullptr},
      {"tag cut short", WithCrc(coins5 + "\x01\x00"), false,
       "ErrorLoadBinary_Tag_Invalid_-1_Last_Good_4", nullptr},
      {"splat value cut short", WithCrc(coins5 + Record(22, Int32(1))), false,
       "ErrorLoadBinary_Tag_Invalid_22_Last_Good_4", nullptr},
      {"id length 0", WithCrc(coins5 + Record(21, Int32(0))), false,
       "ErrorLoadBinary_Tag_Invalid_21_Last_Good_4", nullptr},
      {"id length 65", WithCrc(coins5 + Record(21, Int32(65) + std::string(65, '\0'))), false,
       "ErrorLoadBinary_Tag_Invalid_21_Last_Good_4", nullptr},
      {"id without its zero", WithCrc(coins5 + Record(21, Int32(3) + "abc")), false,
       "ErrorLoadBinary_Tag_Invalid_21_Last_Good_4", nullptr},
      {"id longer than the file", WithCrc(coins5 + Record(21, Int32(40) + "ab")), false,
       "ErrorLoadBinary_Tag_Invalid_21_Last_Good_4", nullptr},
      {"id of 64 bytes", WithCrc(Record(21, Int32(64) + std::string(63, 'g') + '\0')), true,
       nullptr, [] { EXPECT_EQ(std::string(g_szSupportGUID), std::string(63, 'g')); }},
      {"empty id", WithCrc(Record(21, Int32(1) + '\0')), true, nullptr,
       [] { EXPECT_STREQ(g_szSupportGUID, ""); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Events().clear();
    // These start values differ from what the good files set, so each check can only pass through
    // the load of its own case.
    g_nCoins = 77;
    g_nLevelSplats[49] = 0;
    g_bMute = g_bAllowNotifications = false;
    g_dwNewUserDayCount = 0;
    std::snprintf(g_szSupportGUID, sizeof(g_szSupportGUID), "%s", "before");
    Write("pogwump.dat", c.file);

    EXPECT_EQ(CSettings().LoadBinary("pogwump.dat"), c.ok);
    if (c.event != nullptr) {
      EXPECT_EQ(Events(), std::vector<std::string>{c.event});
    } else {
      EXPECT_TRUE(Events().empty());
    }
    if (!c.ok) {
      // Many of the bad files begin with coins = 5. Finding 77 here shows that good records take
      // effect only once the whole file has been accepted.
      EXPECT_EQ(g_nCoins, 77);
      EXPECT_STREQ(g_szSupportGUID, "before");
    }
    if (c.check) c.check();
  }
}

TEST_F(CSettingsTest, MissingFileIsReported) {
  EXPECT_FALSE(CSettings().LoadBinary("pogwump.dat"));
  EXPECT_EQ(Events(), std::vector<std::string>{"ErrorLoadBinary_OpeningFile"});
}

// Counts the room left in the 8192-byte buffer. After 8186 bytes 6 remain, so 7 are refused and
// take nothing. The coins tag then uses 4, its value does not fit in the last 2, and no event is
// sent. The crystals tag does not fit at all, which is the failure that gets reported. The final 2
// bytes fill the buffer exactly.
TEST_F(CSettingsTest, AppendRefusesWhatDoesNotFit) {
  CSettings settings;
  settings.InitDataBuffer();
  static char big[CSettings::kDataBufferSize];
  EXPECT_TRUE(settings.AppendData(big, sizeof(big) - 6));
  EXPECT_FALSE(settings.AppendData(big, 7));
  const int32_t value = 1;
  EXPECT_FALSE(settings.AppendTagData(eDataTagCoins, &value, sizeof(value)));  // tag fits, value not
  EXPECT_TRUE(Events().empty());
  EXPECT_FALSE(settings.AppendTagData(eDataTagCrystals, &value, sizeof(value)));
  EXPECT_EQ(Events(), std::vector<std::string>{"Error_AppendTagData_5"});
  EXPECT_TRUE(settings.AppendData(big, 2));
}
