/*
 * Rebuilds a directory tree with real folders and symlinked files, leaving out files by name
 * prefix.
 */
#include "support/ContentMirror.h"

#include <filesystem>

namespace testsupport {

void MirrorContentWithout(const std::string& from, const std::string& to, const std::string& missingPrefix) {
  namespace fs = std::filesystem;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
    const fs::path target = fs::path(to) / fs::relative(entry.path(), from);
    // A directory comes before its contents in the iteration, so the parent of a nested link
    // already exists. The prefix is tested on file names only; an empty prefix matches every name
    // and links nothing.
    if (entry.is_directory())
      fs::create_directories(target);
    else if (entry.path().filename().string().rfind(missingPrefix, 0) != 0)
      fs::create_symlink(entry.path(), target);
  }
}

}  // namespace testsupport
