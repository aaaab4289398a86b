#pragma once
// Telling the player something the game itself cannot show: always one line on
// stderr, and for a program with a window also a message box there (a player who
// started the game from a desktop menu never sees stderr).
#include <string>

#include "platform/desktop/DesktopOptions.h"

namespace desktop {

// "pogwump: <text>" on stderr, and ShowInWindow.
void TellPlayer(const DesktopOptions& options, const std::string& text);
// With a window (not --headless, not --screenshot, no --frames): the text in a
// message box, which waits until the player closes it.
void ShowInWindow(const DesktopOptions& options, const std::string& text);

}  // namespace desktop
