/*
 * Checks the game's global variables: their widths at compile time, their values at load, what a
 * reset restores, and the asset paths and scene factory that go with them. The tests share these
 * globals and do not put them back, so the one for load values has to run before anything in the
 * process has changed them. The directory paths exist only after FillAssetDirectories.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "globals/Globals.h"
#include "scenes/SceneClassFactory.h"
#include "zidoda/MobAssetDirs.h"
#include "zidoda/MobTime.h"

// The save file stores these as 4-byte and 1-byte values.
static_assert(sizeof(g_nCoins) == 4 && sizeof(g_nCrystals) == 4 && sizeof(g_nLevelReached) == 4);
static_assert(sizeof(g_nBestSurvivalTime) == 4 && sizeof(g_dwRatePopupTime) == 4);
// 50 levels of 4 bytes make 200 bytes; another count or element type would shift what follows in
// the save file.
static_assert(sizeof(g_nLevelSplats) == 50 * 4 && sizeof(g_nHintsShown) == 4);
static_assert(sizeof(g_bMute) == 1 && sizeof(g_bAllowNotifications) == 1);
// Enums count too: a smaller underlying type would change the stored width.
static_assert(sizeof(g_eGameMode) == 4 && sizeof(g_nMothershipStage) == 4);

// Holds only in a process where nothing has written to the globals yet, so it stands ahead of the
// reset test, which leaves several of them changed.
TEST(Globals, StartWithTheirLoadValues) {
  EXPECT_EQ(g_nVolumeSfx, 80);
  EXPECT_EQ(g_nVolumeMusic, 30);
  EXPECT_TRUE(g_bAllowNotifications);
  EXPECT_EQ(g_nInterstitialInterval, 300);
  EXPECT_EQ(g_nMenuInterstitialInterval, 28800);
  EXPECT_EQ(g_nMaxInterstitialShownToday, 5);
  EXPECT_EQ(g_dwNewUserDayCount, 4u);
  EXPECT_EQ(g_nInterstitialSpinCount, 50);
  EXPECT_TRUE(g_bInterstitialAdDone && g_bIncentivizedAdDone);
  EXPECT_EQ(g_nOurGameAd, 3);
  EXPECT_TRUE(g_bGameOver);
  EXPECT_EQ(g_nCurrentBackgroundMusic, -1);
  EXPECT_FALSE(g_bSafeToSaveData);
  EXPECT_STREQ(g_szVersion, "1.0.5");
  EXPECT_STREQ(g_szBuildVersion, "???");
  EXPECT_STREQ(g_szGameName, "Pogwump");
  EXPECT_EQ(g_pAnalytics, nullptr);
  EXPECT_EQ(g_pAppcelerator, nullptr);
}

TEST(Globals, ResetRestoresProgressAndKeepsWhatItDoesNotOwn) {
  g_nCoins = 12;
  g_nCrystals = 3;
  // The last element, 49 of 0 to 49, shows that the reset reaches the end of the array.
  g_nLevelSplats[49] = 3;
  g_nLevelReached = 20;
  g_bAchievementUnlocked[8] = true;
  g_nVolumeSfx = 5;
  g_bMute = true;
  // The popup times are reset by a rule of their own: one that is set is kept and a zero becomes
  // the current time. One of each is prepared here.
  g_dwRatePopupTime = 1000;
  g_dwSharePopupTime = 0;
  g_nMaxInterstitialShownToday = 9;
  g_dwNewUserDayCount = 0;
  // Not the reset's business:
  g_bAllowNotifications = false;
  g_nInterstitialInterval = 77;
  g_nGameLevel[1] = 6;
  std::strcpy(g_szSupportGUID, "guid");

  // The clock is read on both sides of the reset, so the check holds even if the second changes in
  // between.
  const unsigned before = GetTimeInSeconds();
  ResetGlobalData();
  const unsigned after = GetTimeInSeconds();

  EXPECT_EQ(g_nCoins, 0);
  EXPECT_EQ(g_nCrystals, 0);
  EXPECT_EQ(g_nLevelSplats[49], 0);
  EXPECT_EQ(g_nLevelReached, 0);
  EXPECT_FALSE(g_bAchievementUnlocked[8]);
  EXPECT_EQ(g_nVolumeSfx, 80);
  EXPECT_FALSE(g_bMute);
  EXPECT_EQ(g_dwRatePopupTime, 1000u);  // already set: kept
  EXPECT_GE(g_dwSharePopupTime, before);  // unset: now
  EXPECT_LE(g_dwSharePopupTime, after);
  EXPECT_GE(g_dwBonusCreditTime, before);
  EXPECT_EQ(g_nMaxInterstitialShownToday, 5);
  EXPECT_EQ(g_dwNewUserDayCount, 4u);

  // These belong to no reset: the settings, level and support id given above must come through
  // unchanged.
  EXPECT_FALSE(g_bAllowNotifications);
  EXPECT_EQ(g_nInterstitialInterval, 77);
  EXPECT_EQ(g_nGameLevel[1], 6);
  EXPECT_STREQ(g_szSupportGUID, "guid");
}

TEST(Globals, AssetDirectoriesAndTheirKinds) {
  using namespace ZidOda;
  FillAssetDirectories();
  EXPECT_STREQ(g_szAssetBaseDir, "assets");
  EXPECT_STREQ(g_szResDir, "hi");
  EXPECT_STREQ(g_szAppFontDir, "assets/fonts");
  EXPECT_STREQ(g_szAppSoundDir, "assets/sounds");

  struct Case {
    int kind;
    const char* path;
  };
  const Case kinds[] = {{1, "assets/images/co"}, {2, "assets/images/hi"}, {3, "assets/sounds"},
                        {4, "assets/sheets/co"}, {5, "assets/sheets/hi"}, {6, "assets/videos"},
                        {7, "assets/videos/hi"}};
  for (const Case& c : kinds) EXPECT_STREQ(GetAssetPath(c.kind), c.path) << c.kind;
  // Compares addresses, not text: the path returned is the global buffer itself, so a caller must
  // not free it and sees later changes to it.
  EXPECT_EQ(GetAssetPath(5), g_szAppSheetResDir);
  // 0 and 8 lie just outside the valid kinds 1 to 7 and give null instead of a path.
  for (int kind : {-1, 0, 8}) EXPECT_EQ(GetAssetPath(kind), nullptr) << kind;
}

// Null is a normal answer of the factory, so a caller has to check for it before using the scene.
TEST(Globals, FactoryGivesNullForScenesNotBuiltAndUnknownIds) {
  for (int id : {1, 2, 6, 8, -1}) EXPECT_EQ(SceneClassFactory(static_cast<eGameScene>(id)), nullptr) << id;
}
