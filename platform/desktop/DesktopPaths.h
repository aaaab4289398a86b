#pragma once
// Where the desktop game keeps its files, following the XDG base directories.
#include <string>

namespace desktop {

// "$XDG_DATA_HOME/pogwump/", else "~/.local/share/pogwump/"; created when missing.
// The document directory: the save file, logs, downloads. "" when there is no home.
std::string DocumentDirectory();
// "$XDG_CACHE_HOME/pogwump/", else "~/.cache/pogwump/"; created when missing.
std::string CacheDirectory();

// Why nothing can be saved in `folder` ("" when it is a writable folder): the
// player is told at start, since every save would fail without a word.
std::string UnusableFolderReason(const std::string& folder);

}  // namespace desktop
