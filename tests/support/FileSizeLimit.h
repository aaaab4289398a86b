#pragma once
// A full disk for the duration of a scope: while it lives, no file of this process
// may grow beyond `bytes`, so writes and flushes past that fail (EFBIG, the signal
// that would end the process ignored). Unlike a link to /dev/full it needs no
// device node and cannot be removed from under the code: it holds for root and
// for files made afresh.
#include <sys/resource.h>

#include <csignal>

namespace testsupport {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*savedHandler_)(int) = SIG_DFL;
};

}  // namespace testsupport
