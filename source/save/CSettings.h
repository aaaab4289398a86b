#pragma once
// The save file: the player's progress and preferences as tagged records behind
// a CRC-32, a backup copy beside it, and a mirror of three values in the
// platform keychain. Objects are short-lived stack objects over one static
// buffer, so two saves or loads must never overlap (main thread only).
#include <cstdint>

// Record tags of the save file. The tag fixes the payload's form; there is no
// length field.
enum eDataTag : int32_t {
  eDataTagVersion = 0,
  eDataTagVolumeSfx = 1,
  eDataTagVolumeMusic = 2,
  eDataTagMute = 3,
  eDataTagCoins = 4,
  eDataTagCrystals = 5,
  eDataTagRatePopupTime = 6,
  eDataTagSharePopupTime = 7,
  eDataTagCheckForUpdateTime = 9,
  eDataTagLastNewsNum = 10,
  eDataTagAllowNotifications = 11,
  eDataTagDayInterstitialShown = 14,
  eDataTagNumInterstitialShownToday = 15,
  eDataTagMaxInterstitialShownToday = 16,
  eDataTagEndMarker = 17,
  eDataTagSupportGUID = 21,
  eDataTagLevelSplats = 22,
  eDataTagBestSurvivalTime = 23,
  eDataTagLevelReached = 24,
  eDataTagNewUserDayCount = 25,   // read only: resets the new-player days
  eDataTagHintsShown = 27,
};

constexpr const char* kSaveFileName = "pogwump.dat";
constexpr const char* kBackupFilePrefix = "backup_";
constexpr const char* kErrorFileName = "error.dat";

class CMobByteReader;

class CSettings {
 public:
  static constexpr unsigned int kDataBufferSize = 8192;
  static constexpr int32_t kFormatVersion = 2;
  static constexpr uint32_t kEndMarker = 6543874;   // 0x0063DA02

  CSettings();
  virtual ~CSettings();

  // Zeroes the shared buffer and makes it ready for building a file image.
  void InitDataBuffer();
  // Appends `size` bytes; refuses (nothing copied) when they would not fit.
  bool AppendData(const void* src, unsigned int size);
  // Appends the tag as a 4-byte number, then the payload.
  bool AppendTagData(eDataTag tag, const void* src, unsigned int size);

  // Writes the globals to the document-path file `name`. The previous file
  // stays as it was unless the whole new one reached the disk.
  bool SaveBinary(const char* name);
  // Reads and checks the file `name`; sets the globals only when every record
  // is well formed.
  bool LoadBinary(const char* name);
  // Replaces "backup_" + `name` with a copy of `name`; false when the copy failed.
  bool SaveBackup(const char* name);
  // Loads "backup_" + `name`; when it is good, `name` is restored from it.
  bool LoadBackup(const char* name);

  void SaveDataToKeychain();
  void LoadDataFromKeychain();
  static void PurgeKeychain();

 private:
  bool BuildDataPart();
  bool WalkRecords(bool bApply);
  bool ReadRecord(CMobByteReader& reader, int32_t nTag, bool bApply);

  uint32_t m_nBufferSize;
  uint32_t m_nDataLength;
  static unsigned char s_aDataBuffer[kDataBufferSize];
};
