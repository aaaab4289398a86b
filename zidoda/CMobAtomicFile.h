#pragma once
// Replaces a file so that it holds either its old or its new bytes, whatever
// happens meanwhile (crash, kill, full disk): the bytes go to "<path>.tmp" in the
// same directory, are flushed to the disk, and only then renamed over the target.
// A failed step removes the temporary file and leaves the target untouched.
//
// Nothing is written through a link: the folder is opened without following links
// below the document directory (CMobSafeFolder), whatever is on the temporary name
// (a stale file, a link, a folder) is removed first and the temporary file is made
// exclusively; a link on the target is replaced by the new file, not followed.
#include <cstddef>

#include "zidoda/CMobSafeFolder.h"

class CMobAtomicFile {
 public:
  static constexpr int kMaxPath = 256;

  CMobAtomicFile();
  // Discards the temporary file of a write that was not committed.
  ~CMobAtomicFile();
  CMobAtomicFile(const CMobAtomicFile&) = delete;
  CMobAtomicFile& operator=(const CMobAtomicFile&) = delete;

  // Starts replacing the file at the full path `path`; false when the temporary
  // file cannot be created (or either path does not fit).
  bool Open(const char* path);
  // Appends all `size` bytes; false on a short or failed write.
  bool Write(const void* data, size_t size);
  // Flushes the bytes to the disk and puts them in place of the target.
  bool Commit();
  // Abandons the write; the target keeps its old bytes.
  void Discard();

  // Replaces the file `to` with a byte copy of `from` the same way; `to` keeps
  // its old bytes unless the whole copy reached the disk.
  static bool ReplaceWithCopy(const char* from, const char* to);

 private:
  void Forget();

  int m_nFd;
  CMobSafeFolder m_Folder;     // holds the target
  char m_szName[kMaxPath];     // the target's name in it
  char m_szTempName[kMaxPath];
};
