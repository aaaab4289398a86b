/*
 * Keeps the player's progress across runs: one function writes the globals out, the other restores
 * them from the best copy that still reads.
 */
#include "save/SavedGame.h"

#include "save/CSettings.h"
#include "globals/Globals.h"
#include "zidoda/CMobAnalytics.h"
#include "zidoda/CMobFile.h"

namespace {

// Keeps the bytes of a save file that failed to load, for a later look.
void KeepDamagedCopy() {
  char from[CMobFile::kMaxPath], to[CMobFile::kMaxPath];
  CMobFile::GetFileWithDocPath(from, kSaveFileName);
  CMobFile::GetFileWithDocPath(to, kErrorFileName);
  if (from[0] != '\0' && to[0] != '\0' && CMobFile::Exists(from)) CMobFile::CopyFile(from, to);
}

}  // namespace

bool SaveSettings() {
  CSettings settings;
  return settings.SaveBinary(kSaveFileName) && settings.SaveBackup(kSaveFileName);
}

void LoadSettingsAtStartup() {
  CSettings settings;
  settings.LoadDataFromKeychain();
  // LoadBinary may overwrite g_nCoins, so the keychain's count is set aside: 50 there against 30
  // in the file ends as 50.
  const int32_t nKeychainCoins = g_nCoins;

  if (!settings.LoadBinary(kSaveFileName)) {
    // Must precede LoadBackup, which replaces the damaged file when the backup is good.
    KeepDamagedCopy();
    if (!settings.LoadBackup(kSaveFileName)) {
      if (g_pAnalytics != nullptr) g_pAnalytics->logEvent("ErrorSplash_LoadSettingsFailed");
      ResetGlobalData();
      if (g_nCoins < nKeychainCoins) g_nCoins = nKeychainCoins;
      SaveSettings();
    }
  }
  if (g_nCoins < nKeychainCoins) g_nCoins = nKeychainCoins;
  g_bSafeToSaveData = true;
}
