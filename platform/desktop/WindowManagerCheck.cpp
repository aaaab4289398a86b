/*
 * Reads a property of the X root window to tell whether a window manager runs; built without Xlib,
 * or given a null or non-X11 window, it answers true.
 */
#include "platform/desktop/WindowManagerCheck.h"

#ifdef POGWUMP_HAVE_XLIB
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace desktop {

bool HasWindowManager(SDL_Window* window) {
#ifdef POGWUMP_HAVE_XLIB
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  // Asked with only_if_exists, Xlib gives None for a name nobody has interned yet, so no window
  // manager can have set it.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &remaining, &data);
  const bool found = status == Success && type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return found;
#else
  (void)window;
  return true;
#endif
}

}  // namespace desktop
