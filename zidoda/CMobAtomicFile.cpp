/*
 * Streams bytes into a temporary sibling and swaps it in by rename. A non-negative m_nFd marks a
 * write in progress: Open sets it, Write requires it, and Commit or Discard ends it, closing the
 * folder and clearing both names. The same object can then be opened again.
 */
#include "zidoda/CMobAtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

constexpr const char* kTempSuffix = ".tmp";
constexpr std::size_t kCopyChunk = 8192;

bool SyncAndClose(int fd) {
  bool ok = fsync(fd) == 0;
  if (close(fd) != 0) ok = false;
  return ok;
}

}  // namespace

CMobAtomicFile::CMobAtomicFile() : m_nFd(-1), m_szName(), m_szTempName() {}

CMobAtomicFile::~CMobAtomicFile() { Discard(); }

// The longest path accepted is 251 bytes: with 4 for the suffix and 1 for the terminator it fills
// kMaxPath.
bool CMobAtomicFile::Open(const char* path) {
  Discard();
  // Both paths must fit, so that a cut name is never used.
  if (!path || std::strlen(path) + std::strlen(kTempSuffix) >= static_cast<std::size_t>(kMaxPath)) return false;
  const char* name = m_Folder.OpenParentOf(path, false);
  if (!name) return false;
  std::snprintf(m_szName, sizeof m_szName, "%s", name);
  std::snprintf(m_szTempName, sizeof m_szTempName, "%s%s", name, kTempSuffix);
  m_nFd = m_Folder.CreateFile(m_szTempName);
  if (m_nFd < 0) {
    Forget();
    return false;
  }
  return true;
}

bool CMobAtomicFile::Write(const void* data, size_t size) {
  if (m_nFd < 0) return false;
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(m_nFd, p, size);
    // A signal before any byte was written is no failure, so the same bytes are tried again.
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
  // Cleared at once, so the destructor's Discard cannot close the descriptor twice.
  m_nFd = -1;
  const bool ok = synced && m_Folder.Rename(m_szTempName, m_szName);
  if (ok) {
    m_Folder.Sync();  // the rename itself made durable
  } else {
    m_Folder.Remove(m_szTempName);
  }
  Forget();
  return ok;
}

void CMobAtomicFile::Discard() {
  if (m_nFd < 0) return;
  close(m_nFd);
  m_nFd = -1;
  // Must precede Forget, which closes the folder and empties the name.
  m_Folder.Remove(m_szTempName);
  Forget();
}

void CMobAtomicFile::Forget() {
  m_Folder.Close();
  m_szName[0] = m_szTempName[0] = '\0';
}

bool CMobAtomicFile::ReplaceWithCopy(const char* from, const char* to) {
  std::FILE* in = from ? std::fopen(from, "rb") : nullptr;
  if (!in) return false;
  CMobAtomicFile file;
  bool ok = file.Open(to);
  char buffer[kCopyChunk];
  while (ok) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, in);
    if (got == 0) {
      // Zero bytes mean end of file or a read error; only the former may be committed.
      ok = !std::ferror(in);
      break;
    }
    ok = file.Write(buffer, got);
  }
  std::fclose(in);
  return ok && file.Commit();
}
