/*
 * Checks HostKeyFor against a table of key and modifier pairs: Shift leaves a letter shortcut
 * working, Ctrl or Alt cancels it, and Enter needs Alt.
 */
#include <gtest/gtest.h>

#include "platform/desktop/DesktopKeyMap.h"

TEST(DesktopKeyMap, KeysAndTheirModifiers) {
  const struct {
    SDL_Keycode key;
    Uint16 mod;
    HostKey want;
  } cases[] = {
      {SDLK_ESCAPE, 0, HostKey::kBack},          {SDLK_BACKSPACE, 0, HostKey::kBack},
      {SDLK_AC_BACK, 0, HostKey::kBack},         {SDLK_m, 0, HostKey::kMute},
      {SDLK_m, KMOD_LSHIFT, HostKey::kMute},     {SDLK_m, KMOD_LCTRL, HostKey::kNone},
      {SDLK_p, 0, HostKey::kPause},              {SDLK_SPACE, 0, HostKey::kPause},
      {SDLK_p, KMOD_RALT, HostKey::kNone},       {SDLK_F12, 0, HostKey::kScreenshot},
      {SDLK_F11, 0, HostKey::kFullscreen},       {SDLK_RETURN, KMOD_LALT, HostKey::kFullscreen},
      {SDLK_KP_ENTER, KMOD_RALT, HostKey::kFullscreen}, {SDLK_RETURN, 0, HostKey::kNone},
      {SDLK_a, 0, HostKey::kNone},
  };
  // EXPECT_EQ lets the loop continue after a mismatch, so the key name and modifier bits identify
  // each failing row.
  for (const auto& c : cases) EXPECT_EQ(HostKeyFor(c.key, c.mod), c.want) << SDL_GetKeyName(c.key) << " " << c.mod;
}
