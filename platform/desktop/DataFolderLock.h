#pragma once
// One running copy per data folder: an advisory lock on "pogwump.lock" beside the
// save, held for the life of the process. The kernel drops it whatever way the
// process ends, so a crashed copy never leaves the folder locked.
#include <string>

namespace desktop {

class DataFolderLock {
 public:
  static constexpr const char* kLockFileName = "pogwump.lock";
  // Exit status of a copy that found the folder in use.
  static constexpr int kExitAlreadyRunning = 5;

  // The outcome of acquire().
  enum class Result {
    kHeld,            // this process holds the folder
    kAlreadyRunning,  // another process holds it
    kUnavailable,     // no lock file can be made (a read-only folder): nothing to guard
  };

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Takes the lock of `folder` (ending with '/') without waiting.
  Result acquire(const std::string& folder);

  // What a second copy says, naming the folder.
  static std::string AlreadyRunningMessage(const std::string& folder);

 private:
  int fd_ = -1;
};

}  // namespace desktop
