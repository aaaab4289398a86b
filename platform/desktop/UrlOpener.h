#pragma once
// Hands a URL to the desktop's opener program without the game waiting for it,
// and tells the player on stderr when nothing could open it.
#include <string>

namespace desktop {

// Runs `program url` (no shell) in the background. When the program is missing
// or exits with a failure, one line goes to stderr naming what could not be
// opened (the URL without its query, which may hold message text).
void OpenInBackground(const std::string& program, const std::string& url);

// Exit status of the opener's process when the program could not be started.
constexpr int kOpenerNotStarted = 127;

// "pogwump: could not open <what>: <why>" for the opener's exit status.
std::string OpenFailureLine(const std::string& program, const std::string& url, int exitStatus);

}  // namespace desktop
