/*
 * Maps a key and its modifiers to one host action, keeping no state, so the same press gives the
 * same answer.
 */
#include "platform/desktop/DesktopKeyMap.h"

HostKey HostKeyFor(SDL_Keycode key, Uint16 modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  // The GUI key (Command or Windows) counts as well, so Command+M does not mute.
  const bool ctrlOrAlt = alt || (modifiers & (KMOD_CTRL | KMOD_GUI)) != 0;
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return HostKey::kBack;
    case SDLK_m: return ctrlOrAlt ? HostKey::kNone : HostKey::kMute;
    case SDLK_p:
    case SDLK_SPACE: return ctrlOrAlt ? HostKey::kNone : HostKey::kPause;
    case SDLK_F12: return HostKey::kScreenshot;
    case SDLK_F11: return HostKey::kFullscreen;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return alt ? HostKey::kFullscreen : HostKey::kNone;
    default: return HostKey::kNone;
  }
}
