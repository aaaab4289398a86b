#include "zidoda/CMobSafeFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Log.h"
#include "zidoda/CMobFile.h"

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// The platform's directory that `path` lies strictly below (the longer of the
// document and download content directories), or "" when neither.
std::string trustedRootOf(const char* path) {
  std::string best;
  for (const char* root : {CMobFile::GetDocPath(), CMobFile::GetDownloadContentPath()}) {
    const std::size_t n = std::strlen(root);
    if (n > best.size() && root[0] == '/' && std::strncmp(path, root, n) == 0 && path[n] != '\0') best = root;
  }
  return best;
}

bool isLink(int dirFd, const char* name) {
  struct stat st {};
  return fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

// When `name` in dirFd is a link, says so and leaves errno ELOOP; true then.
bool refuseLink(int dirFd, const char* name, const std::string& where) {
  const int error = errno;
  if (!isLink(dirFd, name)) {
    errno = error;
    return false;
  }
  engine::Log::write("refusing to write through the link \"%s%s\"", where.c_str(), name);
  errno = ELOOP;
  return true;
}

// The folder `name` in dirFd, never through a link; made first when missing and
// `create` is set.
int openSegment(int dirFd, const char* name, bool create, const std::string& where) {
  int fd = openat(dirFd, name, kFolderFlags | O_NOFOLLOW);
  if (fd < 0 && errno == ENOENT && create) {
    if (mkdirat(dirFd, name, 0777) != 0 && errno != EEXIST) return -1;
    fd = openat(dirFd, name, kFolderFlags | O_NOFOLLOW);
  }
  if (fd < 0) refuseLink(dirFd, name, where);
  return fd;
}

void closeKeepingErrno(int fd) {
  const int error = errno;
  close(fd);
  errno = error;
}

// Removes whatever is on `name` in dirFd: a file or a link itself, a folder with
// its tree (up to kMaxClearDepth levels down). True when the name is free.
bool clearName(int dirFd, const char* name, int depth) {
  struct stat st {};
  if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) return unlinkat(dirFd, name, 0) == 0;
  if (depth >= CMobSafeFolder::kMaxClearDepth) {
    errno = ENOTEMPTY;
    return false;
  }
  const int fd = openat(dirFd, name, kFolderFlags | O_NOFOLLOW);
  DIR* dir = fd >= 0 ? fdopendir(fd) : nullptr;
  if (!dir) {
    if (fd >= 0) closeKeepingErrno(fd);
    return false;
  }
  bool ok = true;
  while (ok) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (!entry) {
      ok = errno == 0;
      break;
    }
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      ok = clearName(dirfd(dir), entry->d_name, depth + 1);
  }
  const int error = errno;
  closedir(dir);
  errno = error;
  return ok && unlinkat(dirFd, name, AT_REMOVEDIR) == 0;
}

}  // namespace

CMobSafeFolder::~CMobSafeFolder() { Close(); }

bool CMobSafeFolder::LiesBelowDocPath(const char* path) { return path && !trustedRootOf(path).empty(); }

bool CMobSafeFolder::Open(const char* path, bool create) {
  Close();
  if (!path || !*path) {
    errno = ENOENT;
    return false;
  }
  std::string walked = trustedRootOf(path);
  const std::string start = walked.empty() ? path : walked;
  int fd = open(start.c_str(), kFolderFlags);
  if (fd < 0 && errno == ENOENT && create && CMobFile::CreatePath(start.c_str())) fd = open(start.c_str(), kFolderFlags);
  if (fd < 0) return false;
  // Below the platform's directory: one folder at a time, none of them a link.
  for (const char* p = path + walked.size(); !walked.empty() && *p;) {
    const std::size_t length = std::strcspn(p, "/");
    const std::string segment(p, length);
    p += length + (p[length] == '/' ? 1 : 0);
    if (segment.empty() || segment == ".") continue;
    int next = -1;
    if (segment == "..") {
      errno = EINVAL;  // no way back up
    } else {
      next = openSegment(fd, segment.c_str(), create, walked);
    }
    closeKeepingErrno(fd);
    if (next < 0) return false;
    fd = next;
    walked += segment + "/";
  }
  m_nFd = fd;
  m_szPath = path;
  if (m_szPath.back() != '/') m_szPath += '/';
  return true;
}

const char* CMobSafeFolder::OpenParentOf(const char* filePath, bool create) {
  Close();
  if (!filePath) return nullptr;
  const char* slash = std::strrchr(filePath, '/');
  const char* name = slash ? slash + 1 : filePath;
  if (!*name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
    errno = EISDIR;
    return nullptr;
  }
  const std::string parent = slash ? std::string(filePath, name) : "./";
  return Open(parent.c_str(), create) ? name : nullptr;
}

void CMobSafeFolder::Close() {
  if (m_nFd >= 0) close(m_nFd);
  m_nFd = -1;
  m_szPath.clear();
}

int CMobSafeFolder::CreateFile(const char* name) {
  if (m_nFd < 0) return -1;
  if (!clearName(m_nFd, name, 0)) {
    const int error = errno;
    engine::Log::write("cannot clear \"%s%s\" for a new file (%s)", m_szPath.c_str(), name, std::strerror(error));
    errno = error;
    return -1;
  }
  return openat(m_nFd, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

int CMobSafeFolder::OpenFile(const char* name, int flags) {
  if (m_nFd < 0) return -1;
  // Non-blocking, so that a pipe planted on the name cannot hold the open.
  const int fd = openat(m_nFd, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | flags, 0666);
  if (fd < 0) {
    refuseLink(m_nFd, name, m_szPath);
    return -1;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool CMobSafeFolder::Rename(const char* from, const char* to) {
  return m_nFd >= 0 && renameat(m_nFd, from, m_nFd, to) == 0;
}

bool CMobSafeFolder::Remove(const char* name) { return m_nFd >= 0 && unlinkat(m_nFd, name, 0) == 0; }

void CMobSafeFolder::Sync() {
  // Some file systems cannot sync a folder; the renamed file is in place either way.
  if (m_nFd >= 0) fsync(m_nFd);
}
