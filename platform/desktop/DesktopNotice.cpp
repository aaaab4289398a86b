#include "platform/desktop/DesktopNotice.h"

#include <cstdio>

#ifdef POGWUMP_HAVE_SDL
#include <SDL.h>
#endif

namespace desktop {

void TellPlayer(const DesktopOptions& options, const std::string& text) {
  std::fprintf(stderr, "pogwump: %s\n", text.c_str());
#ifdef POGWUMP_HAVE_SDL
  // Without a display this fails at once, and stderr has said it.
  if (!options.headless && !options.screenshotMode())
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Pogwump", text.c_str(), nullptr);
#else
  (void)options;
#endif
}

}  // namespace desktop
