#pragma once
// The keys a desktop player reaches for, and what each one stands for.
#include <SDL.h>

enum class HostKey {
  kNone,
  kBack,        // Escape, Backspace, the keyboard's back key: the device's back key
  kMute,        // M: the settings' mute switch
  kPause,       // P or Space: the on-screen pause button, when it is shown
  kScreenshot,  // F12: a PNG of the game into the data folder
  kFullscreen,  // F11 or Alt+Enter: full screen on and off
};

// What a key press means; Ctrl or Alt with a letter (a shortcut of something
// else) means nothing.
HostKey HostKeyFor(SDL_Keycode key, Uint16 modifiers);
