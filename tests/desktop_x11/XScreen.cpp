/*
 * These helpers read pixels from the X server and inject input into it over the caller's
 * connection, independently of what SDL reports. XSync waits until the server has processed the
 * requests sent so far, so a pixel is read after earlier drawing requests on that connection and a
 * click has been handled by the server on return.
 */
#include "desktop_x11/XScreen.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>

namespace x11test {

std::string describe(const Rgb& c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

bool near(const Rgb& a, const Rgb& b, int tolerance) {
  // The tolerance is inclusive and applies to each channel: with 3, (0,0,0) matches (3,3,3) but
  // not (4,0,0).
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

Rgb ScreenPixel(Display* display, int x, int y) {
  XSync(display, False);
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return {-1, -1, -1};
  const unsigned long p = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  // Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: 0x102030 gives
  // (16,32,48).
  return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}

void PressKey(Display* display, KeySym key, bool withAlt) {
  const KeyCode alt = XKeysymToKeycode(display, XK_Alt_L);
  const KeyCode code = XKeysymToKeycode(display, key);
  // Alt goes down before the key and up after it, so both key events carry the modifier.
  if (withAlt) XTestFakeKeyEvent(display, alt, True, CurrentTime);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  if (withAlt) XTestFakeKeyEvent(display, alt, False, CurrentTime);
  XSync(display, False);
}

void Click(Display* display, int x, int y) {
  XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
}

Window XWindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL checks this version before filling the struct, so it must be set first.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

Window CoverWith(Display* display, int x, int y, int w, int h, Rgb colour) {
  XSetWindowAttributes attributes{};
  // Keeps a window manager from moving or framing the window.
  attributes.override_redirect = True;
  attributes.background_pixel = (unsigned long)((colour.r << 16) | (colour.g << 8) | colour.b);
  const Window cover =
      XCreateWindow(display, DefaultRootWindow(display), x, y, unsigned(w), unsigned(h), 0, CopyFromParent,
                    InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, cover);
  XSync(display, False);
  return cover;
}

}  // namespace x11test
