/*
 * The fixture starts a private X server, points SDL at it through environment variables, and only
 * then lets open() create the host, since SDL reads them when it starts. After that pump()
 * alternates between handing events to the host and running frames.
 */
#include "desktop_x11/X11HostFixture.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/internal/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/internal/MediaCaches.h"

namespace x11test {

void X11HostFixture::SetUp() {
  if (!XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
  server = std::make_unique<XvfbServer>(kScreenWidth, kScreenHeight);
  ASSERT_FALSE(server->display().empty()) << "Xvfb did not start";
  setenv("DISPLAY", server->display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
}

void X11HostFixture::TearDown() {
  // The window lives on the server, so the host goes first and the server last. This also runs
  // after a skipped SetUp(), when both are still null.
  host.reset();
  engine::Director::reset();
  engine::purgeMediaCaches();
  engine::AutoreleasePool::get().drain();
  engine::FileUtils::instance().reset();
  server.reset();
}

void X11HostFixture::open(std::vector<const char*> args) {
  args.insert(args.begin(), "pogwump");
  DesktopOptions options;
  std::string error;
  ASSERT_TRUE(DesktopOptions::parse(int(args.size()), args.data(), options, error)) << error;
  host = std::make_unique<DesktopHost>(options);
  ASSERT_TRUE(host->open(error)) << error;
}

void X11HostFixture::pump(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // The body runs before the time is checked, so pump(0) still delivers what is waiting.
  do {
    // Makes the server process the test's own requests, such as a faked click, before SDL is
    // polled.
    XSync(server->client(), False);
    SDL_Event event;
    while (SDL_PollEvent(&event)) host->handleEvent(event);
    if (engine::Director::get().isAnimating()) host->frame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < end);
}

SDL_Rect X11HostFixture::windowRect() const {
  SDL_Rect r{};
  SDL_GetWindowPosition(host->window(), &r.x, &r.y);
  SDL_GetWindowSize(host->window(), &r.w, &r.h);
  return r;
}

}  // namespace x11test
