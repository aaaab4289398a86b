#pragma once
// Static file helpers: the writable directories and full paths in them, byte copies
// and comparisons, directory creation, file-name helpers and the little-endian
// readers of stored data.
//
// Paths are at most kMaxPath - 1 characters. A path that would not fit its buffer
// is never cut: the destination becomes "" (so opening it fails) instead.
#include <cstddef>
#include <cstdint>

class CMobFile {
 public:
  static constexpr int kMaxPath = 256;
  // Bytes of a "long" in stored data; every long reader consumes exactly this many.
  static const std::int32_t g_nSizeOfLong = 4;

  // The directories, each ending with '/', filled on first use.
  static char* CreateCachePath();
  static char* GetCachePath();
  static char* GetDocPath();
  static char* GetDownloadContentPath();
  // Whether the document directory is formed (absolute, fits), exists or can be
  // made, and is writable; when not, says why in the engine log. Names joined to
  // an unusable directory are "" rather than relative.
  static bool CheckDocPath();

  // dst := directory + name, no separator inserted; dst holds kMaxPath bytes (or
  // size for the sized forms). Returns dst.
  static const char* GetFileWithCachePath(char* dst, const char* name);
  static const char* GetFileWithDocPath(char* dst, const char* name);
  static const char* GetFileWithDownloadContentPath(char* dst, const char* name);
  static const char* GetFileWithDocPath(char* dst, std::size_t size, const char* name);
  // dst := the full path of the resource file name (search-path look-up).
  static const char* GetFileWithResPath(char* dst, const char* name);
  static const char* MakeFullPathFromRelative(char* dst, const char* name);

  // Byte copy; on any failure the destination is removed and false returned. A
  // link on the destination or on its way below the document directory is refused.
  static bool CopyFile(const char* from, const char* to);
  // 0 same, -1 / -2 first / second cannot be read, -3 lengths differ, -4 contents
  // differ (*firstDiff = offset of the first different byte), -5 out of memory.
  static int CompareFiles(const char* a, const char* b, unsigned long* firstDiff);
  static bool Exists(const char* fullPath);
  // Asked of the Java side; true also when it cannot be asked.
  static bool PathExists(const char* path);
  // True when path is (now) a directory; a non-directory in the way gives false
  // with errno ENOTDIR. errno is left set on failure.
  static bool CreateDir(const char* path);
  // Creates every directory along path, the last component included; below the
  // document directory none of them may be a link (errno ELOOP).
  static bool CreatePath(const char* path);
  // Asked of the Java side; false when it cannot be asked.
  static bool RemoveDir(const char* path);
  static bool ExcludeFileFromBackup(const char* path);
  static bool ExcludePathFromBackup(const char* path);

  // Text after the last '.', or "".
  static const char* GetExt(const char* name);
  // Text after the last '/' or '\\', or the whole name.
  static const char* StripPath(const char* path);

  // Little-endian readers of unaligned data; each returns the position behind the value.
  static unsigned char* ReadBool(unsigned char* p, bool* out);
  static unsigned char* ReadInt(unsigned char* p, int* out);
  static unsigned char* ReadLong(unsigned char* p, long* out);
  static unsigned char* ReadUnsignedLong(unsigned char* p, unsigned long* out);
  static unsigned char* ReadDWord(unsigned char* p, unsigned long* out);
  // A 64-bit amount: 8 bytes from format version 13 on, a 4-byte unsigned before.
  static unsigned char* ConvertDWordToCredit(int version, unsigned char* p, unsigned long long* out);
  static unsigned char* ConvertDWordToExperience(int version, unsigned char* p,
                                                 unsigned long long* out);
};
