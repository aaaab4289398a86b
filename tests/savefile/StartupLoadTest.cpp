/*
 * Runs the startup load against every state the two save files are put in here: absent, damaged,
 * missing beside a good backup, or both damaged. Each test calls StartFresh to set the globals,
 * then LoadSettingsAtStartup, and then checks the globals, the files and the recorded events.
 * SaveSettings prepares the good state, since it writes both the save and its backup.
 */
#include <algorithm>

#include "save/CSettings.h"
#include "globals/Globals.h"
#include "SaveFileTest.h"
#include "save/SavedGame.h"
#include "SavedValues.h"

namespace {

// Looks for one name among possibly several, for loads that may report more than one problem.
bool HasEvent(const std::vector<std::string>& events, const std::string& name) {
  return std::find(events.begin(), events.end(), name) != events.end();
}

}  // namespace

class StartupLoadTest : public SaveFileTest {
 protected:
  // What a fresh process holds before the load; coins double as the keychain's
  // value, which this platform never supplies.
  void StartFresh(int32_t coins = 0) {
    // Generation 999 is saved by no test here, so a value that the load leaves alone cannot pass
    // for a restored one.
    SavedValues::ForGeneration(999).Apply();
    g_nCoins = coins;
    g_bSafeToSaveData = false;
    Events().clear();
  }
};

TEST_F(StartupLoadTest, FirstStartSavesTheDefaults) {
  StartFresh();
  LoadSettingsAtStartup();

  EXPECT_TRUE(g_bSafeToSaveData);
  EXPECT_TRUE(HasEvent(Events(), "ErrorSplash_LoadSettingsFailed"));
  EXPECT_EQ(g_nCoins, 0);
  EXPECT_EQ(g_nVolumeSfx, 80);
  EXPECT_EQ(g_nLevelReached, 0);
  ASSERT_TRUE(Exists("pogwump.dat"));
  EXPECT_EQ(Read("backup_pogwump.dat"), Read("pogwump.dat"));
  EXPECT_FALSE(Exists("error.dat"));

  // The second start must get the same defaults from the file that the first one wrote, this time
  // with no event.
  const SavedValues defaults = SavedValues::Capture();
  StartFresh();
  LoadSettingsAtStartup();
  EXPECT_EQ(SavedValues::Capture(), defaults);
  EXPECT_TRUE(Events().empty());
}

// Every single-byte change and every truncation of a real file: the file is
// refused, the backup's values come back, the backup's bytes replace the
// damaged file and the damaged bytes are kept in "error.dat".
TEST_F(StartupLoadTest, AnyDamageFallsBackToTheBackup) {
  const SavedValues saved = SavedValues::ForGeneration(42);
  saved.Apply();
  ASSERT_TRUE(SaveSettings());
  const std::string good = Read("pogwump.dat");
  ASSERT_EQ(Read("backup_pogwump.dat"), good);

  std::vector<std::string> damaged;
  for (size_t i = 0; i < good.size(); ++i) {
    std::string changed = good;
    // Flipping all eight bits changes the byte whatever it was: 00 becomes FF.
    changed[i] = static_cast<char>(changed[i] ^ 0xFF);
    damaged.push_back(changed);
  }
  for (size_t length = 0; length < good.size(); ++length) damaged.push_back(good.substr(0, length));

  for (size_t n = 0; n < damaged.size(); ++n) {
    // The list holds the changed files first and the cut ones after them, so with a 700-byte file
    // entry 703 is the one cut to 3 bytes.
    SCOPED_TRACE(n < good.size() ? "byte " + std::to_string(n) + " changed"
                                 : "cut to " + std::to_string(n - good.size()) + " bytes");
    Write("pogwump.dat", damaged[n]);
    // The damaged file must fail on its own, or the values checked below might not have come from
    // the backup.
    ASSERT_FALSE(CSettings().LoadBinary("pogwump.dat"));

    StartFresh();
    LoadSettingsAtStartup();
    ASSERT_EQ(SavedValues::Capture(), saved);
    ASSERT_TRUE(g_bSafeToSaveData);
    ASSERT_FALSE(HasEvent(Events(), "ErrorSplash_LoadSettingsFailed"));
    ASSERT_EQ(Read("error.dat"), damaged[n]);
    ASSERT_EQ(Read("pogwump.dat"), good);
  }
}

TEST_F(StartupLoadTest, MissingFileIsRestoredFromTheBackup) {
  const SavedValues saved = SavedValues::ForGeneration(5);
  saved.Apply();
  ASSERT_TRUE(SaveSettings());
  const std::string good = Read("pogwump.dat");
  std::remove(Path("pogwump.dat").c_str());

  StartFresh();
  LoadSettingsAtStartup();
  EXPECT_EQ(SavedValues::Capture(), saved);
  EXPECT_EQ(Read("pogwump.dat"), good);
  // With no file there are no damaged bytes to keep.
  EXPECT_FALSE(Exists("error.dat"));
}

TEST_F(StartupLoadTest, BothCopiesDamagedStartsOverButKeepsTheEvidence) {
  SavedValues::ForGeneration(5).Apply();
  ASSERT_TRUE(SaveSettings());
  const std::string damaged = Read("pogwump.dat").substr(0, 100);
  Write("pogwump.dat", damaged);
  Write("backup_pogwump.dat", "junk");

  StartFresh();
  LoadSettingsAtStartup();
  EXPECT_TRUE(HasEvent(Events(), "ErrorSplash_LoadSettingsFailed"));
  EXPECT_EQ(g_nCoins, 0);
  EXPECT_EQ(g_nLevelReached, 0);
  EXPECT_EQ(Read("error.dat"), damaged);
  // The fresh defaults have replaced both bad copies, so the next start has a good backup again.
  EXPECT_EQ(Read("backup_pogwump.dat"), Read("pogwump.dat"));
  EXPECT_TRUE(CSettings().LoadBinary("pogwump.dat"));
  EXPECT_TRUE(g_bSafeToSaveData);
}

// The coins the keychain vouches for are a floor, on every path of the load.
TEST_F(StartupLoadTest, CoinsNeverEndBelowTheKeychainValue) {
  SavedValues saved = SavedValues::ForGeneration(1);
  saved.coins = 100;
  saved.Apply();
  ASSERT_TRUE(SaveSettings());

  StartFresh(500);
  LoadSettingsAtStartup();
  EXPECT_EQ(g_nCoins, 500);

  // The file still gives 100 here, so the 500 of the start before was raised in memory and not
  // written to it.
  StartFresh(50);
  LoadSettingsAtStartup();
  EXPECT_EQ(g_nCoins, 100);

  // Three bytes cannot even hold the CRC, so both copies are refused and the load has to start
  // over.
  Write("pogwump.dat", "bad");
  Write("backup_pogwump.dat", "bad");
  StartFresh(500);
  LoadSettingsAtStartup();
  EXPECT_EQ(g_nCoins, 500);
  StartFresh(0);
  LoadSettingsAtStartup();
  EXPECT_EQ(g_nCoins, 500);  // the floor went into the fresh save
}
