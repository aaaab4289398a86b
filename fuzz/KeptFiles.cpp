/*
 * Gives each kept file contents derived from its name, so the later check recomputes them instead
 * of storing copies.
 */
#include "KeptFiles.h"

#include <fstream>

#include "FuzzSupport.h"
#include "app/InitGlobals.h"

namespace fuzz {

namespace {

// The analytics log is the desktop's own file beside them.
const char* const kKeptFiles[] = {"pogwump.dat", "backup_pogwump.dat", "error.dat",
                                  "reset_20240101_000000_pogwump.dat", "analytics_log.txt"};

// Contents differ per file, so one kept file copied over another is noticed.
std::string bytesOf(const std::string& name) { return "kept bytes of " + name; }

}  // namespace

void plantKeptFiles(const std::string& folder) {
  ReserveSaveFileNames();
  for (const char* name : kKeptFiles) {
    std::ofstream out(folder + name, std::ios::binary | std::ios::trunc);
    out << bytesOf(name);
    // Flushing here catches write errors the stream's destructor would swallow.
    require(bool(out.flush()), "cannot plant a kept file");
  }
}

void requireKeptFilesUnchanged(const std::string& folder) {
  // A deleted file reads back empty, so it fails too.
  for (const char* name : kKeptFiles) require(readFile(folder + name) == bytesOf(name), "a kept file changed");
}

bool isKeptFile(const std::string& name) {
  for (const char* kept : kKeptFiles)
    if (name == kept) return true;
  return false;
}

}  // namespace fuzz
