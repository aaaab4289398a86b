#pragma once
// The desktop loop's wait between frames, on SDL's performance clock. Part of the
// SDL build only; the header names SDL's types without needing SDL's headers.
#include "platform/desktop/FramePacer.h"

struct SDL_Window;
struct SDL_Renderer;

// Blocks until the pacer's next frame point, one interval apart: whole-millisecond
// sleeps while more than two are left, then a short spin to the point itself.
void WaitForNextFrame(FramePacer& pacer, double intervalSeconds);

// Whether presenting waits for a 60 Hz display's refresh, which then paces the
// loop by itself (a renderer with vsync on a GPU; SDL's software renderer never).
bool VsyncPacesAtSixtyHz(SDL_Window* window, SDL_Renderer* renderer);
