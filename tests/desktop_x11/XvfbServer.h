#pragma once
// A private X server for one test: Xvfb on a display number it picks itself
// (-displayfd), loopback socket only, stopped when the object goes away and
// killed with the test process if that dies first.
#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>

namespace x11test {

class XvfbServer {
 public:
  // Screen of width x height pixels, 24-bit colour.
  XvfbServer(int width, int height);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // ":N", or "" when the server did not start.
  const std::string& display() const { return display_; }
  // The test's own client connection (the SDL program opens another).
  Display* client() const { return client_; }
  // Starts a small window manager (evilwm: full screen is the window manager's
  // job on X) and waits until it has taken the screen. False when there is none.
  bool startWindowManager();

 private:
  pid_t pid_ = -1;
  pid_t windowManager_ = -1;
  std::string display_;
  Display* client_ = nullptr;
};

// True when Xvfb is installed (the tests are skipped otherwise).
bool XvfbInstalled();
bool WindowManagerInstalled();

}  // namespace x11test
