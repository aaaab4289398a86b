#pragma once
// Where the desktop game keeps its files, following the XDG base directories.
#include <string>

namespace desktop {

// "$XDG_DATA_HOME/pogwump/", else "~/.local/share/pogwump/"; created when missing.
// The document directory: the save file, logs, downloads. "" when there is no home.
std::string DocumentDirectory();
// "$XDG_CACHE_HOME/pogwump/", else "~/.cache/pogwump/"; created when missing.
std::string CacheDirectory();

}  // namespace desktop
