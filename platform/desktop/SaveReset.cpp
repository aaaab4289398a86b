/*
 * Renames the save, its backup and the error file within the document folder, putting a shared
 * time-stamped prefix before each name, and appends the outcome to report.
 */
#include "platform/desktop/SaveReset.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "save/CSettings.h"
#include "zidoda/MobLocalName.h"

namespace desktop {

namespace {

bool exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

}  // namespace

bool ResetSave(const std::string& documentDir, std::string& report) {
  if (documentDir.empty()) {
    report += "pogwump: no document folder (no home directory) to reset the save in\n";
    return false;
  }
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &t);
  // Built once before the loop, so files moved together carry the same stamp, which is local time
  // down to the second.
  const std::string prefix = std::string(kMobKeptCopyPrefix) + stamp + "_";

  const std::string names[] = {kSaveFileName, std::string(kBackupFilePrefix) + kSaveFileName, kErrorFileName};
  bool ok = true;
  std::string moved;
  for (const std::string& name : names) {
    const std::string from = documentDir + name;
    // A missing file is normal and does not turn the result false.
    if (!exists(from)) continue;
    const std::string to = documentDir + prefix + name;
    if (std::rename(from.c_str(), to.c_str()) != 0) {
      report += "pogwump: cannot move " + from + " aside: " + std::strerror(errno) + "\n";
      // The remaining files are still tried, so a failure can leave the set partly moved.
      ok = false;
      continue;
    }
    moved += (moved.empty() ? "" : ", ") + to;
  }
  report += moved.empty() ? "pogwump: no saved game in " + documentDir + "; starting a new one\n"
                          : "pogwump: saved game kept as " + moved + "; starting a new one\n";
  return ok;
}

}  // namespace desktop
