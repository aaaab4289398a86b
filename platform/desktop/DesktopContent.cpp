/*
 * Builds the ordered list of folders that may hold the game's content, then proves the list usable
 * by looking for each needed file in them. The roots come from an explicit list alone, or from
 * places worked out from the executable's path. The check stops at the first file that no root
 * holds, and its name goes into the message for the player.
 */
#include "platform/desktop/DesktopContent.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>

#include "ContentManifest.h"
#include "Manifest.h"

namespace desktop {

namespace {

constexpr int kLevelFiles = 50;

// The first things each start loads besides the levels: if these are found, the
// rest of the same tree is too.
constexpr const char* kFirstLoads[] = {
    "assets/images/hi/load_background.png",
    "assets/fonts/showcard_white_30.fnt",
    "assets/sounds/pw_menu_loop.ogg",
    "assets/sheets/hi/mothership.plist",
};

// "/usr/bin/pogwump" gives "/usr/bin", "/pogwump" gives "/" rather than an empty string, and a
// bare "pogwump" gives ".".
std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Empty parts are dropped, so "a::b:" gives just a and b, and a list of colons gives no roots.
std::vector<std::string> splitList(const std::string& list) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) parts.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Lines of the build tree's roots file; relative lines are taken from the
// executable's folder.
void addListedRoots(const std::string& exeDir, std::vector<std::string>& roots) {
  // Without a roots file the stream fails to open, the loop reads nothing and no root is added.
  std::ifstream in(exeDir + "/" + kContentRootsFile);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    roots.push_back(line[0] == '/' ? line : exeDir + "/" + line);
  }
}

// stat() follows links, so a link to a regular file counts while a folder of that name does not.
bool isFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Each file is looked up on its own, so one root may fill the gaps of another.
bool foundIn(const std::vector<std::string>& roots, const std::string& name) {
  for (const std::string& root : roots)
    if (isFile(root + "/" + name)) return true;
  return false;
}

}  // namespace

std::vector<std::string> ContentRoots(const std::string& executablePath, const std::string& override) {
  if (!override.empty()) return splitList(override);
  std::vector<std::string> roots;
  if (executablePath.empty()) return roots;
  const std::string exeDir = directoryOf(executablePath);
  addListedRoots(exeDir, roots);
  // One level above the executable's folder: "/usr/bin/pogwump" gives "/usr/share/pogwump".
  roots.push_back(directoryOf(exeDir) + "/share/pogwump");
#ifdef POGWUMP_INSTALL_DATA_DIR
  if (roots.back() != POGWUMP_INSTALL_DATA_DIR) roots.emplace_back(POGWUMP_INSTALL_DATA_DIR);
#endif
  return roots;
}

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  // readlink() does not terminate what it writes, so one byte is held back for the terminator.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) return "";
  buffer[n] = '\0';
  return buffer;
}

std::string MissingContent(const std::vector<std::string>& roots) {
  for (int level = 1; level <= kLevelFiles; ++level) {
    char name[64];
    std::snprintf(name, sizeof(name), "assets/level_data/level_%02d.txt", level);
    if (!foundIn(roots, name)) return name;
  }
  for (const char* name : kFirstLoads)
    if (!foundIn(roots, name)) return name;
  // Everything a later scene, level or popup loads: a file missing there would
  // leave that scene unbuilt, a black window that no key leaves.
  assetgen::Manifest manifest;
  std::string error;
  // A list that does not parse counts as missing content; the words are chosen to fit after "no"
  // in the message.
  if (!manifest.parse(kContentManifest, error)) return "a readable content list (" + error + ")";
  for (const assetgen::AssetEntry& entry : manifest.entries())
    for (const std::string& name : entry.files())
      if (!foundIn(roots, name)) return name;
  return "";
}

std::string MissingContentMessage(const std::string& missing, const std::vector<std::string>& roots) {
  std::string searched;
  for (const std::string& root : roots) searched += (searched.empty() ? "" : ", ") + root;
  if (searched.empty()) searched = "nowhere (the executable's folder is unknown)";
  return "cannot find the game's content: no " + missing + " in " + searched +
         "; point --content DIR or " + kContentVariable + " at the folder that holds assets/";
}

}  // namespace desktop
