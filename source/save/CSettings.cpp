/*
 * Saves the game's globals to a binary file and loads them back, with a backup file and a keychain
 * copy of three values beside it. The file is a 4-byte CRC followed by records, each a 4-byte tag
 * and its payload, with no stored lengths. Saving builds all records in a shared static buffer and
 * then writes them in one go; loading reads the file into that buffer, checks the CRC, and walks
 * the records twice, first to validate and then to set the globals. A load that fails therefore
 * leaves the globals as they were.
 */
#include "save/CSettings.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "globals/Globals.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobAnalytics.h"
#include "zidoda/CMobAtomicFile.h"
#include "zidoda/CMobByteReader.h"
#include "zidoda/CMobFile.h"
#include "zidoda/CMobFileReader.h"
#include "zidoda/CMobKeychain.h"
#include "zidoda/MobCrc32.h"
#include "zidoda/MobGlobalData.h"
#include "zidoda/MobTime.h"

// Records are the globals' own bytes; the file is little-endian.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the save file is little-endian");

// One buffer for all CSettings objects, while the sizes are kept per object; a save and a load
// must not overlap, even on different objects.
unsigned char CSettings::s_aDataBuffer[CSettings::kDataBufferSize];

namespace {

constexpr int kPathSize = CMobFile::kMaxPath;
constexpr unsigned int kCrcSize = 4;
constexpr int32_t kNoTag = -1;   // reported when not even a whole tag is left
constexpr uint32_t kNewUserDayCount = 4;

// A global stored as one record of a plain value.
struct sSavedValue {
  // The global's type picks the constructor, so exactly one pointer is set. Address(), Size() and
  // ReadSavedValue() all rely on the other two being null.
  constexpr sSavedValue(eDataTag tag, int32_t* p) : eTag(tag), pInt(p) {}
  constexpr sSavedValue(eDataTag tag, uint32_t* p) : eTag(tag), pUnsigned(p) {}
  constexpr sSavedValue(eDataTag tag, bool* p) : eTag(tag), pBool(p) {}

  const void* Address() const {
    if (pInt != nullptr) return pInt;
    if (pUnsigned != nullptr) return pUnsigned;
    return pBool;
  }
  // Must match the number of bytes the matching read takes, as the file stores no length to
  // resynchronise on.
  unsigned int Size() const { return pBool != nullptr ? 1 : 4; }

  eDataTag eTag;
  int32_t* pInt = nullptr;
  uint32_t* pUnsigned = nullptr;
  bool* pBool = nullptr;
};

// In the order they are written: these come before the tracking id and the
// splats, the others after them.
const sSavedValue kLeadingValues[] = {
    {eDataTagVolumeSfx, &g_nVolumeSfx},
    {eDataTagVolumeMusic, &g_nVolumeMusic},
    {eDataTagMute, &g_bMute},
    {eDataTagCoins, &g_nCoins},
    {eDataTagCrystals, &g_nCrystals},
    {eDataTagRatePopupTime, &g_dwRatePopupTime},
    {eDataTagSharePopupTime, &g_dwSharePopupTime},
    {eDataTagCheckForUpdateTime, &g_dwCheckForUpdateTime},
    {eDataTagLastNewsNum, &g_nLastNewsNum},
    {eDataTagAllowNotifications, &g_bAllowNotifications},
    {eDataTagDayInterstitialShown, &g_nDayInterstitialShown},
    {eDataTagNumInterstitialShownToday, &g_nNumInterstitialShownToday},
    {eDataTagMaxInterstitialShownToday, &g_nMaxInterstitialShownToday},
};
const sSavedValue kTrailingValues[] = {
    {eDataTagBestSurvivalTime, &g_nBestSurvivalTime},
    {eDataTagLevelReached, &g_nLevelReached},
    {eDataTagHintsShown, &g_nHintsShown},
};

// Searches the same tables that BuildDataPart writes from, so a value added to either one is both
// saved and loaded. Loading does not depend on the order of the records.
const sSavedValue* FindSavedValue(int32_t nTag) {
  for (const sSavedValue& v : kLeadingValues)
    if (v.eTag == nTag) return &v;
  for (const sSavedValue& v : kTrailingValues)
    if (v.eTag == nTag) return &v;
  return nullptr;
}

bool ReadValue(CMobByteReader& reader, int32_t* out) { return reader.ReadInt(out); }
bool ReadValue(CMobByteReader& reader, uint32_t* out) { return reader.ReadUnsigned(out); }
bool ReadValue(CMobByteReader& reader, bool* out) { return reader.ReadBool(out); }

// Reads a value of the target's own type; stores it only when applying.
template <typename T>
bool ReadInto(CMobByteReader& reader, T* target, bool bApply) {
  // Read into a local first: the checking walk must move the reader on just as the applying walk
  // does, but leave the target alone.
  T value{};
  if (!ReadValue(reader, &value)) return false;
  if (bApply) *target = value;
  return true;
}

bool ReadSavedValue(CMobByteReader& reader, const sSavedValue& v, bool bApply) {
  if (v.pInt != nullptr) return ReadInto(reader, v.pInt, bApply);
  if (v.pUnsigned != nullptr) return ReadInto(reader, v.pUnsigned, bApply);
  return ReadInto(reader, v.pBool, bApply);
}

// The tracking id: a length L of 1 to 64, then L bytes ending in their zero.
bool ReadSupportGUID(CMobByteReader& reader, bool bApply) {
  // The length counts the zero, so the id "abc" is stored as 4 and then four bytes. Anything above
  // kSupportGUIDSize is refused before it could overrun text.
  int32_t nLength = 0;
  if (!reader.ReadInt(&nLength) || nLength < 1 || nLength > kSupportGUIDSize) return false;
  char text[kSupportGUIDSize] = {};
  if (!reader.ReadBytes(text, static_cast<unsigned int>(nLength))) return false;
  if (text[nLength - 1] != '\0') return false;
  // Copies the whole zero-filled array, so nothing of a longer earlier id remains behind a shorter
  // one.
  if (bApply) std::memcpy(g_szSupportGUID, text, sizeof(text));
  return true;
}

void ReportEvent(const char* format, ...) MOB_PRINTF(1, 2);
void ReportEvent(const char* format, ...) {
  if (g_pAnalytics == nullptr) return;
  char event[CMobAnalytics::kEventSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(event, sizeof(event), format, args);
  va_end(args);
  // Passed as an argument to "%s", so a percent sign inside the finished text is not read as a
  // format again.
  g_pAnalytics->logEvent("%s", event);
}

// Full path of a file in the document directory; false when it does not fit.
bool GetDocFile(char* dst, const char* name) {
  return CMobFile::GetFileWithDocPath(dst, name)[0] != '\0';
}

bool GetBackupName(char* dst, const char* name) {
  const int n = std::snprintf(dst, kPathSize, "%s%s", kBackupFilePrefix, name);
  return n >= 0 && n < kPathSize;
}

// Decimal text of a 32-bit value, as the keychain stores it.
bool ParseKeychainValue(const char* text, int32_t* out) {
  // strtol sets errno on overflow but never clears it, so an old error would otherwise reject a
  // good number. Empty text, trailing characters such as "12x" and values beyond 32 bits are all
  // refused, and out is left unchanged.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || value < INT32_MIN || value > INT32_MAX)
    return false;
  *out = static_cast<int32_t>(value);
  return true;
}

// The values mirrored in the keychain, in the order they are written and deleted.
const struct {
  const char* key;
  int32_t* value;
} kKeychainEntries[] = {
    {"Coins", &g_nCoins},
    {"Crystals", &g_nCrystals},
    {"Level", &g_nLevelReached},
};
constexpr int kKeychainValueSize = 64;

}  // namespace

CSettings::CSettings() : m_nBufferSize(0), m_nDataLength(0) {}

CSettings::~CSettings() = default;

// Restores the full capacity as well, because LoadBinary shrinks m_nBufferSize to the size of the
// file it read.
void CSettings::InitDataBuffer() {
  std::memset(s_aDataBuffer, 0, sizeof(s_aDataBuffer));
  m_nBufferSize = kDataBufferSize;
  m_nDataLength = 0;
}

bool CSettings::AppendData(const void* src, unsigned int size) {
  // Compares with the room left instead of adding the sizes, since an unsigned sum could wrap
  // round. This needs m_nDataLength never to exceed m_nBufferSize.
  if (size > m_nBufferSize - m_nDataLength) return false;
  std::memcpy(s_aDataBuffer + m_nDataLength, src, size);
  m_nDataLength += size;
  return true;
}

bool CSettings::AppendTagData(eDataTag tag, const void* src, unsigned int size) {
  // Copied to an int32_t so the tag takes four bytes whatever the enum's own size; WalkRecords
  // reads it back with ReadInt.
  const int32_t nTag = tag;
  if (!AppendData(&nTag, sizeof(nTag))) {
    ReportEvent("Error_AppendTagData_%d", static_cast<int>(nTag));
    return false;
  }
  return AppendData(src, size);
}

// Fills the buffer in a fixed order: version, leading values, tracking id, splats, trailing
// values, end marker. Nothing touches the disk here, so SaveBinary can compute the CRC over the
// finished data.
bool CSettings::BuildDataPart() {
  InitDataBuffer();
  const int32_t nVersion = kFormatVersion;
  if (!AppendTagData(eDataTagVersion, &nVersion, sizeof(nVersion))) return false;
  for (const sSavedValue& v : kLeadingValues)
    if (!AppendTagData(v.eTag, v.Address(), v.Size())) return false;

  // Never more than 63 characters, so the stored id always ends in its zero.
  const int32_t nLength = static_cast<int32_t>(strnlen(g_szSupportGUID, kSupportGUIDSize - 1)) + 1;
  // Written separately because the global may hold no zero within its first 63 characters. For
  // "abc" nLength is 4: three characters are copied and this makes the fourth.
  const char zero = '\0';
  if (!AppendTagData(eDataTagSupportGUID, &nLength, sizeof(nLength)) ||
      !AppendData(g_szSupportGUID, static_cast<unsigned int>(nLength - 1)) ||
      !AppendData(&zero, 1))
    return false;

  // The level index is the first part of the payload, which lets ReadRecord put each rating back
  // without relying on the order.
  for (int32_t i = 0; i < kNumStoryLevels; ++i) {
    if (!AppendTagData(eDataTagLevelSplats, &i, sizeof(i)) ||
        !AppendData(&g_nLevelSplats[i], sizeof(g_nLevelSplats[i])))
      break;
  }

  for (const sSavedValue& v : kTrailingValues)
    if (!AppendTagData(v.eTag, v.Address(), v.Size())) return false;
  const uint32_t nMarker = kEndMarker;
  return AppendTagData(eDataTagEndMarker, &nMarker, sizeof(nMarker));
}

// The keychain is written first, so its values are updated even when the file cannot be. Every
// return before Commit() leaves the new file uncommitted.
bool CSettings::SaveBinary(const char* name) {
  SaveDataToKeychain();
  if (!BuildDataPart()) return false;

  char path[kPathSize];
  CMobAtomicFile file;
  if (!GetDocFile(path, name) || !file.Open(path)) {
    ReportEvent("Error_SaveBinary_UnableToWriteFile_%s", name);
    return false;
  }
  // Covers the records only, not itself, and goes first in the file so that LoadBinary can read it
  // before the data.
  const uint32_t nCrc = MobCrc32(s_aDataBuffer, m_nDataLength);
  if (!file.Write(&nCrc, kCrcSize)) {
    ReportEvent("Error_SaveBinary_CRC_Size_Mismatch");
    return false;
  }
  if (!file.Write(s_aDataBuffer, m_nDataLength)) {
    ReportEvent("Error_SaveBinary_Buffer_Size_Mismatch");
    return false;
  }
  if (!file.Commit()) {
    ReportEvent("Error_SaveBinary_UnableToWriteFile_%s", name);
    return false;
  }
  return true;
}

bool CSettings::LoadBinary(const char* name) {
  InitDataBuffer();
  char path[kPathSize];
  CMobFileReader file;
  if (!GetDocFile(path, name) || !file.Open(path)) {
    ReportEvent("ErrorLoadBinary_OpeningFile");
    return false;
  }
  const long nFileLength = file.GetLength();
  uint32_t nStoredCrc = 0;
  // A file shorter than the CRC fails here, which also keeps the subtraction below from going
  // negative.
  if (nFileLength < static_cast<long>(kCrcSize) || file.Read(&nStoredCrc, kCrcSize) != kCrcSize) {
    ReportEvent("ErrorLoadBinary_CRC_Size_Mismatch");
    return false;
  }
  const long nDataLength = nFileLength - static_cast<long>(kCrcSize);
  // Tested while still a signed long, before the length is narrowed and used as the read size for
  // the fixed buffer.
  if (nDataLength > static_cast<long>(kDataBufferSize)) {
    ReportEvent("ErrorLoadBinary_Size_Overflow");
    return false;
  }
  // From here the buffer size is the length of the data read, and WalkRecords takes it as the end
  // of the records.
  m_nBufferSize = static_cast<uint32_t>(nDataLength);
  m_nDataLength = static_cast<uint32_t>(file.Read(s_aDataBuffer, m_nBufferSize));
  if (m_nDataLength != m_nBufferSize) {
    ReportEvent("ErrorLoadBinary_Buffer_Size_Mismatch");
    return false;
  }
  if (MobCrc32(s_aDataBuffer, m_nBufferSize) != nStoredCrc) {
    ReportEvent("ErrorLoadBinary_CRC_Invalid");
    return false;
  }
  // A valid CRC does not prove a well-formed file: walk it once to check every
  // record, and only then a second time to set the globals.
  if (!WalkRecords(false)) return false;
  // The result needs no check: the same bytes have just passed the same walk.
  WalkRecords(true);
  file.Close();

  // Times that are still zero start counting now, so they are not taken as lying far in the past.
  // g_dwBonusCreditTime has no record in the file, so loading never sets it from there.
  const uint32_t now = GetTimeInSeconds();
  if (g_dwBonusCreditTime == 0) g_dwBonusCreditTime = now;
  if (g_dwRatePopupTime == 0) g_dwRatePopupTime = now;
  if (g_dwSharePopupTime == 0) g_dwSharePopupTime = now;
  return true;
}

// Runs to the end of the data, not to the end marker, and stops at the first bad record. The event
// names that tag and the last good one; a last good tag of 0 means that no record had passed yet.
bool CSettings::WalkRecords(bool bApply) {
  CMobByteReader reader(s_aDataBuffer, m_nBufferSize);
  int32_t nLastGood = 0;
  while (!reader.AtEnd()) {
    int32_t nTag = kNoTag;
    if (!reader.ReadInt(&nTag) || !ReadRecord(reader, nTag, bApply)) {
      ReportEvent("ErrorLoadBinary_Tag_Invalid_%d_Last_Good_%d", static_cast<int>(nTag),
                  static_cast<int>(nLastGood));
      return false;
    }
    nLastGood = nTag;
  }
  return true;
}

// Each case must consume exactly its record's payload. With no length in the file an unknown tag
// cannot be skipped, so it fails the whole load.
bool CSettings::ReadRecord(CMobByteReader& reader, int32_t nTag, bool bApply) {
  switch (nTag) {
    case eDataTagVersion: {
      int32_t nVersion = 0;
      // The version is only read past; its value does not affect how the other records are read.
      return reader.ReadInt(&nVersion);
    }
    case eDataTagEndMarker: {
      uint32_t nMarker = 0;
      return reader.ReadUnsigned(&nMarker) && nMarker == kEndMarker;
    }
    case eDataTagNewUserDayCount: {
      uint32_t nIgnored = 0;
      if (!reader.ReadUnsigned(&nIgnored)) return false;
      // The stored number is dropped and the fixed count used instead. BuildDataPart writes no
      // such record, but a file that has one still loads.
      if (bApply) g_dwNewUserDayCount = kNewUserDayCount;
      return true;
    }
    case eDataTagSupportGUID:
      return ReadSupportGUID(reader, bApply);
    case eDataTagLevelSplats: {
      int32_t nIndex = 0;
      // Checked on both walks, because the index is used to form the target's address even when
      // nothing is stored.
      if (!reader.ReadInt(&nIndex) || nIndex < 0 || nIndex >= kNumStoryLevels) return false;
      return ReadInto(reader, &g_nLevelSplats[nIndex], bApply);
    }
    default: {
      const sSavedValue* value = FindSavedValue(nTag);
      return value != nullptr && ReadSavedValue(reader, *value, bApply);
    }
  }
}

// Copies the file as it is on disk, not the current globals, so a save has to come first for the
// backup to hold them. Without a save file it returns false and leaves the old backup alone.
bool CSettings::SaveBackup(const char* name) {
  char from[kPathSize], backupName[kPathSize], to[kPathSize];
  if (!GetDocFile(from, name) || !CMobFile::Exists(from)) return false;
  if (!GetBackupName(backupName, name) || !GetDocFile(to, backupName)) return false;
  // The old backup stays until a complete copy can take its place.
  return CMobAtomicFile::ReplaceWithCopy(from, to);
}

bool CSettings::LoadBackup(const char* name) {
  char backupName[kPathSize], from[kPathSize], to[kPathSize];
  if (!GetBackupName(backupName, name) || !GetDocFile(from, backupName) ||
      !CMobFile::Exists(from))
    return false;
  // Load the backup where it is: should restoring it fail, it is still there
  // for the next start and the next save writes its values back.
  if (!LoadBinary(backupName)) return false;
  // The copy's result is ignored because the globals are already loaded, and that is what the
  // return value reports.
  if (GetDocFile(to, name)) CMobAtomicFile::ReplaceWithCopy(from, to);
  return true;
}

void CSettings::SaveDataToKeychain() {
  if (ZidOda::g_bDisableKeychain) return;
  CMobKeychain keychain;
  keychain.SetServiceName(POGWUMP_PACKAGE_ID);
  // Each value is stored as decimal text under its own key, the form ParseKeychainValue reads
  // back.
  for (const auto& entry : kKeychainEntries) {
    char text[kKeychainValueSize];
    std::snprintf(text, sizeof(text), "%d", static_cast<int>(*entry.value));
    keychain.WriteKeyPairString(entry.key, text);
  }
}

void CSettings::LoadDataFromKeychain() {
  if (ZidOda::g_bDisableKeychain) return;
  CMobKeychain keychain;
  keychain.SetServiceName(POGWUMP_PACKAGE_ID);
  for (const auto& entry : kKeychainEntries) {
    char text[kKeychainValueSize] = {};
    int32_t value = 0;
    // Every entry stands alone: one that is missing or is not a valid number leaves its global
    // unchanged, and the others are still loaded.
    if (keychain.ReadKeyPairString(entry.key, text) && ParseKeychainValue(text, &value))
      *entry.value = value;
  }
}

// Deletes the stored entries only; the globals keep their values, so the next SaveBinary writes
// them again unless the keychain is disabled. Unlike saving and loading, this does not look at
// g_bDisableKeychain.
void CSettings::PurgeKeychain() {
  CMobKeychain keychain;
  keychain.SetServiceName(POGWUMP_PACKAGE_ID);
  for (const auto& entry : kKeychainEntries) keychain.DeleteKeyPair(entry.key);
}
