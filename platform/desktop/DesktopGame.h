#pragma once
// The desktop program after its options are parsed: file locations and platform
// services, then the module in a window (DesktopHost) or headless.
#include "platform/desktop/DesktopOptions.h"

namespace desktop {

// The exit status of a game that ended because it could not go on (the
// director's failure), after the player was told why.
constexpr int kExitGameFailed = 6;

// Returns the process exit status.
int RunGame(const DesktopOptions& options);

// No window and no SDL: native init, `options.frames` frames of 1/60 s on the
// null renderer with recorded (silent) audio, then shutdown. 0 on success.
int RunHeadless(const DesktopOptions& options);

}  // namespace desktop
