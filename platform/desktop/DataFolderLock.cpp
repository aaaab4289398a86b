/*
 * Takes an exclusive flock on a file in the data folder without waiting and keeps the descriptor
 * open, since closing that descriptor is what lets the lock go.
 */
#include "platform/desktop/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace desktop {

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) close(fd_);
}

DataFolderLock::Result DataFolderLock::acquire(const std::string& folder) {
  if (folder.empty()) return Result::kUnavailable;
  // Close-on-exec: the URL opener's processes must not inherit the lock.
  const int fd = open((folder + kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return Result::kUnavailable;
  int rc;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    // An older descriptor can be here only if it locked a different file: a second open of the
    // same file conflicts with our own lock.
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
    return Result::kHeld;
  }
  // Read before close(), which may overwrite errno.
  const bool busy = errno == EWOULDBLOCK;
  close(fd);
  return busy ? Result::kAlreadyRunning : Result::kUnavailable;
}

std::string DataFolderLock::AlreadyRunningMessage(const std::string& folder) {
  return "Pogwump is already running with the data folder " + folder +
         "; quit that copy first (two copies at once would lose progress).";
}

}  // namespace desktop
