/*
 * Writes new contents beside the target and swaps them in with one rename. An object goes through
 * Open, any number of Write calls, then Commit or Discard; the open descriptor m_nFd marks a write
 * in progress, and both endings set it back to -1. ReplaceWithCopy needs no object and runs the
 * same sequence of temporary file, sync and rename on a copied file.
 */
#include "zidoda/CMobAtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "zidoda/CMobFile.h"

namespace {

// Formats a path with one text argument into `dst`; false (and an empty `dst`)
// when it does not fit, so that a cut path is never used.
bool FitPath(char* dst, size_t size, const char* format, const char* text) {
  // snprintf returns the length it wanted, without the terminator. With 256 bytes, 255 characters
  // fit; since ".tmp" adds four, the longest target path is 251.
  const int n = std::snprintf(dst, size, format, text);
  if (n < 0 || static_cast<size_t>(n) >= size) {
    if (size > 0) dst[0] = '\0';
    return false;
  }
  return true;
}

bool SyncAndClose(int fd) {
  // The descriptor is closed even when fsync fails. A close error counts too, as some file systems
  // report a lost write there.
  bool ok = fsync(fd) == 0;
  if (close(fd) != 0) ok = false;
  return ok;
}

// Makes the rename itself durable. Best effort: some file systems cannot sync a
// directory, and the new file is in place either way.
void SyncDirectoryOf(const char* path) {
  char dir[CMobAtomicFile::kMaxPath];
  if (!FitPath(dir, sizeof(dir), "%s", path)) return;
  char* slash = std::strrchr(dir, '/');
  // "a/b.sav" gives "a", "/b.sav" gives "/", and a bare "b.sav" gives ".".
  if (slash == nullptr) {
    std::snprintf(dir, sizeof(dir), ".");
  } else if (slash == dir) {
    slash[1] = '\0';
  } else {
    *slash = '\0';
  }
  const int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

bool GetTempPath(char* dst, size_t size, const char* path) {
  return FitPath(dst, size, "%s.tmp", path);
}

bool RenameIntoPlace(const char* tempPath, const char* path) {
  if (std::rename(tempPath, path) != 0) {
    unlink(tempPath);
    return false;
  }
  SyncDirectoryOf(path);
  return true;
}

}  // namespace

CMobAtomicFile::CMobAtomicFile() : m_nFd(-1), m_szPath(), m_szTempPath() {}

CMobAtomicFile::~CMobAtomicFile() { Discard(); }

bool CMobAtomicFile::Open(const char* path) {
  Discard();
  if (!FitPath(m_szPath, sizeof(m_szPath), "%s", path) ||
      !GetTempPath(m_szTempPath, sizeof(m_szTempPath), path)) {
    m_szPath[0] = m_szTempPath[0] = '\0';
    return false;
  }
  m_nFd = open(m_szTempPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (m_nFd < 0) {
    m_szPath[0] = m_szTempPath[0] = '\0';
    return false;
  }
  return true;
}

// After false, part of the data may be in the temporary file; end with Discard then, since Commit
// does not look at earlier results.
bool CMobAtomicFile::Write(const void* data, size_t size) {
  if (m_nFd < 0) return false;
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(m_nFd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool CMobAtomicFile::Commit() {
  if (m_nFd < 0) return false;
  const bool synced = SyncAndClose(m_nFd);
  m_nFd = -1;
  bool ok = false;
  if (synced) {
    ok = RenameIntoPlace(m_szTempPath, m_szPath);
  } else {
    unlink(m_szTempPath);
  }
  m_szPath[0] = m_szTempPath[0] = '\0';
  return ok;
}

void CMobAtomicFile::Discard() {
  if (m_nFd < 0) return;
  close(m_nFd);
  m_nFd = -1;
  unlink(m_szTempPath);
  m_szPath[0] = m_szTempPath[0] = '\0';
}

bool CMobAtomicFile::ReplaceWithCopy(const char* from, const char* to) {
  char tempPath[kMaxPath];
  if (!GetTempPath(tempPath, sizeof(tempPath), to)) return false;
  if (!CMobFile::CopyFile(from, tempPath)) return false;   // it removes a partial copy
  // fsync works on the file, not on one descriptor's writes, so a fresh read-only descriptor can
  // flush the copy.
  const int fd = open(tempPath, O_RDONLY | O_CLOEXEC);
  if (fd < 0 || !SyncAndClose(fd)) {
    unlink(tempPath);
    return false;
  }
  return RenameIntoPlace(tempPath, to);
}
