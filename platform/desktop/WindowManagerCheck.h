#pragma once
// Whether a window manager looks after the window. Full screen on X is a request
// to the window manager; with none running, SDL takes the display's size for the
// window while the server leaves it as it was, and the picture is cut off.
#include <SDL.h>

namespace desktop {

// False only for an X11 window on a screen whose root names no window manager
// (no _NET_SUPPORTING_WM_CHECK); true wherever it cannot tell.
bool HasWindowManager(SDL_Window* window);

}  // namespace desktop
