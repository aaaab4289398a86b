#pragma once
// --reset-save: the player starts over without losing the old progress. The save
// file, its backup and the damaged-save copy are moved aside in the document
// folder under names that carry the time, so a fresh game starts and the old one
// can be put back by renaming.
#include <string>

namespace desktop {

// Moves the save files in `documentDir` (ending with '/') aside. Returns false
// when one of them could not be moved; `report` says what happened either way.
bool ResetSave(const std::string& documentDir, std::string& report);

}  // namespace desktop
