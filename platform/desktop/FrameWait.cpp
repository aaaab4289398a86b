/*
 * Sleeps and then spins until the time a FramePacer names, and tells whether the display's refresh
 * can do that pacing instead.
 */
#include "platform/desktop/FrameWait.h"

#include <SDL.h>

namespace {

constexpr double kSpinSeconds = 0.002;  // SDL_Delay may oversleep by about a millisecond

double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

void WaitForNextFrame(FramePacer& pacer, double intervalSeconds) {
  pacer.setInterval(intervalSeconds);
  const double start = Now();
  const double until = start + pacer.waitFrom(start);
  // With 10.5 ms left this sleeps 8 + 1 = 9 ms and leaves 1.5 ms to the spin; the added 1 keeps
  // every sleep above zero.
  for (double left = until - Now(); left > kSpinSeconds; left = until - Now())
    SDL_Delay(static_cast<Uint32>((left - kSpinSeconds) * 1000.0) + 1);
  while (Now() < until) {
  }
}

bool VsyncPacesAtSixtyHz(SDL_Window* window, SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  SDL_DisplayMode mode{};
  return window && renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
         (info.flags & SDL_RENDERER_PRESENTVSYNC) && (info.flags & SDL_RENDERER_ACCELERATED) &&
         SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate == 60;
}
