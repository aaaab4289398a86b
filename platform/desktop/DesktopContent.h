#pragma once
// Where the desktop program finds the game's content (each root holds an
// "assets/" tree), independent of the folder it was started from:
//   1. the folders named by --content or POGWUMP_CONTENT (colon-separated), alone;
//   2. otherwise the build tree's roots, listed one a line in "content-roots"
//      beside the executable (the source tree's real files, then the generated
//      placeholders), then the install layout <exe>/../share/pogwump and the
//      configured install prefix's data folder.
#include <string>
#include <vector>

namespace desktop {

// Exit status when the content cannot be found.
constexpr int kExitNoContent = 4;
constexpr const char* kContentVariable = "POGWUMP_CONTENT";
constexpr const char* kContentRootsFile = "content-roots";

// The roots in look-up order. `override` is the option's (or variable's) value;
// empty means search beside the executable `executablePath`.
std::vector<std::string> ContentRoots(const std::string& executablePath, const std::string& override);

// The executable's own path (from /proc), "" when it cannot be read.
std::string ExecutablePath();

// The first file the game cannot start without that none of the roots holds;
// "" when everything is there. Checks every level file and the first font,
// sound, image and sprite sheet loaded, then every other file the game loads
// (the asset manifest's list).
std::string MissingContent(const std::vector<std::string>& roots);

// The one-line message for a failed search: what is missing, where it was looked
// for, and how to point the program at the content.
std::string MissingContentMessage(const std::string& missing, const std::vector<std::string>& roots);

}  // namespace desktop
