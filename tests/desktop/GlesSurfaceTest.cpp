// A resized GL ES window letterboxes the module's surface (the drawing side is in
// tests/gles); mouse positions come back in surface pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/SdlFixture.h"
#include "platform/desktop/GlesSurface.h"

namespace {

class GlesSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktoptest::useHeadlessDrivers();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void TearDown() override {
    surface.reset();
    SDL_Quit();
  }
  std::unique_ptr<GlesSurface> surface = std::make_unique<GlesSurface>();
};

TEST_F(GlesSurfaceTest, MousePositionsInAWiderWindowComeBackInSurfacePixels) {
  std::string error;
  ASSERT_TRUE(surface->openWindow("test", 96, 128, error)) << error;
  SDL_SetWindowSize(surface->window(), 192, 128);  // twice as wide: bars left and right

  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.windowID = SDL_GetWindowID(surface->window());
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 60;
  click.button.y = 20;
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  ASSERT_EQ(SDL_PushEvent(&click), 1);
  SDL_Event got{}, mapped{};
  while (SDL_PollEvent(&got))
    if (got.type == SDL_MOUSEBUTTONDOWN) mapped = got;
  ASSERT_EQ(mapped.type, Uint32(SDL_MOUSEBUTTONDOWN));
  EXPECT_EQ(mapped.button.x, 12);  // 48 pixels of bar, then the surface at scale 1
  EXPECT_EQ(mapped.button.y, 20);
}

}  // namespace
