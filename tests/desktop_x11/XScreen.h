#pragma once
// What a player would see and do on the X server: the screen's pixels as the
// server holds them, real key presses and clicks (XTest), and a window of the
// test's own that covers part of the screen.
#include <SDL.h>
#include <X11/Xlib.h>

#include <string>

namespace x11test {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::string describe(const Rgb& c);
bool near(const Rgb& a, const Rgb& b, int tolerance = 3);

// The pixel at (x, y) of the whole screen.
Rgb ScreenPixel(Display* display, int x, int y);

// A key press and release, with Alt held when asked.
void PressKey(Display* display, KeySym key, bool withAlt = false);
// Left button pressed and released at (x, y) of the screen.
void Click(Display* display, int x, int y);

// The X window behind an SDL window.
Window XWindowOf(SDL_Window* window);

// An unmanaged window of one colour, mapped over (x, y, w, h); destroy it with
// XDestroyWindow.
Window CoverWith(Display* display, int x, int y, int w, int h, Rgb colour);

}  // namespace x11test
