#pragma once
// Unpacks a ZIP archive into a folder of the download content directory.
//
// Archives come from a server, so every entry name is normalised first (empty and
// "." segments dropped) and must then stay inside the target: absolute names, ".."
// segments, backslashes, drive letters and control characters are refused, as are
// names with a segment named like one of the game's own files (the save, its
// backup and their temporary names, for folders too), entries that are symbolic
// links or other special files, and archives beyond the size and entry limits
// below. Every entry is checked before anything is written; a file is unpacked to
// "<name>.part" and put in place only once its size and CRC are right, never
// through a link, so a damaged entry leaves the file it would have replaced as it
// was. The first failing entry stops the extraction with false; entries written
// before it stay on disk.

class CMobZipFile {
 public:
  static constexpr unsigned long kMaxEntries = 10000;
  static constexpr unsigned long long kMaxEntryBytes = 64ull << 20;   // one file, unpacked
  static constexpr unsigned long long kMaxTotalBytes = 256ull << 20;  // all files, unpacked

  virtual ~CMobZipFile() = default;

  // folder is relative to the download content directory ("" for the directory
  // itself); directories are created as needed. False for a null or unsafe folder,
  // an unreadable or damaged archive, a refused entry or a failed write.
  static bool Extract(const char* zipPath, const char* folder);
};
