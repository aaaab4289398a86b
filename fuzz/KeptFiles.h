#pragma once
// The game's own files in a document folder, for targets whose input a server
// controls: the save, its backup, the error copy and a save kept by a reset, with
// the names the game reserves for them, and the analytics log. None of them may
// change, whatever the input.
#include <string>

namespace fuzz {

// Reserves the game's names (as its start-up does) and writes each kept file, with
// bytes of its own, into `folder` (ending with '/').
void plantKeptFiles(const std::string& folder);
// Aborts unless every kept file in `folder` still holds exactly its bytes.
void requireKeptFilesUnchanged(const std::string& folder);
// Whether `name` (a file name in the folder) is one of them.
bool isKeptFile(const std::string& name);

}  // namespace fuzz
