#pragma once
// A DesktopHost with a real X window on a private Xvfb screen, drawn by SDL's
// software renderer (so the server holds exactly what was drawn), with silent
// sound. The test steps frames and delivers SDL's events itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop_x11/XScreen.h"
#include "desktop_x11/XvfbServer.h"
#include "platform/desktop/DesktopHost.h"
#include "support/TempDir.h"

namespace x11test {

class X11HostFixture : public ::testing::Test {
 protected:
  static constexpr int kScreenWidth = 1024;
  static constexpr int kScreenHeight = 768;

  void SetUp() override;
  void TearDown() override;

  // Opens the host with these command-line options; fails the test when it cannot.
  void open(std::vector<const char*> args);
  // Delivers the events that arrive within `ms` milliseconds, running a frame
  // between batches while the game animates.
  void pump(int ms);
  // Screen rectangle of the host's window.
  SDL_Rect windowRect() const;

  std::unique_ptr<XvfbServer> server;
  std::unique_ptr<DesktopHost> host;
  testsupport::TempDir dir;
};

}  // namespace x11test
