#include "platform/desktop/DesktopPaths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "zidoda/CMobFile.h"

namespace desktop {

namespace {

std::string homeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "";
}

// The XDG variable when it holds an absolute path (relative ones are to be ignored),
// else the fallback under the home directory; with "pogwump/" appended and created.
std::string appDirectory(const char* variable, const char* fallbackUnderHome) {
  const char* base = std::getenv(variable);
  std::string dir;
  if (base && base[0] == '/') {
    dir = base;
  } else {
    const std::string home = homeDirectory();
    if (home.empty()) return "";
    dir = home + "/" + fallbackUnderHome;
  }
  if (dir.back() != '/') dir += '/';
  dir += "pogwump/";
  CMobFile::CreatePath(dir.substr(0, dir.size() - 1).c_str());
  return dir;
}

}  // namespace

std::string DocumentDirectory() { return appDirectory("XDG_DATA_HOME", ".local/share"); }

std::string CacheDirectory() { return appDirectory("XDG_CACHE_HOME", ".cache"); }

std::string UnusableFolderReason(const std::string& folder) {
  if (folder.empty()) return "no home folder is known (HOME is not set)";
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return std::strerror(errno);
  if (!S_ISDIR(info.st_mode)) return std::strerror(ENOTDIR);
  if (access(folder.c_str(), W_OK) != 0) return std::strerror(errno);
  return "";
}

}  // namespace desktop
