#pragma once
// SDL's software renderer drawing into a plain surface, the engine's director
// drawing through SdlRenderer into it, and helpers to write images and read
// pixels back.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/internal/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "engine/internal/MediaCaches.h"
#include "platform/desktop/SdlRenderer.h"
#include "support/TempDir.h"

namespace desktoptest {

struct Pixel {
  int r, g, b, a;
};

// No display, no sound card, no GPU: SDL's offscreen video, dummy audio and
// software rendering, whatever the machine has.
inline void useHeadlessDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
}

inline bool near(const Pixel& p, const Pixel& want, int tolerance = 2) {
  return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
         std::abs(p.b - want.b) <= tolerance && std::abs(p.a - want.a) <= tolerance;
}

inline std::string describe(const Pixel& p) {
  return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
         std::to_string(p.a) + ")";
}

// RGBA image built pixel by pixel, written as PNG.
class Image {
 public:
  Image(int w, int h, Pixel fill) : w_(w), h_(h), rgba_(size_t(w) * size_t(h) * 4) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) set(x, y, fill);
  }
  void set(int x, int y, Pixel p) {
    uint8_t* d = &rgba_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
    d[0] = uint8_t(p.r); d[1] = uint8_t(p.g); d[2] = uint8_t(p.b); d[3] = uint8_t(p.a);
  }
  std::string write(const testsupport::TempDir& dir, const std::string& name) const {
    const std::string path = dir.file(name);
    EXPECT_TRUE(engine::ImageCodec::writePng(path, w_, h_, rgba_.data())) << path;
    return path;
  }

 private:
  int w_, h_;
  std::vector<uint8_t> rgba_;
};

class SdlFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 256;
  static constexpr int kHeight = 256;

  void SetUp() override {
    useHeadlessDrivers();
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SdlRenderer::kPixelFormat);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    renderer = std::make_unique<SdlRenderer>(sdl_, false);
    engine::FileUtils::instance().setResourceRoots({dir.path()});
    engine::Director::get().createView(kWidth, kHeight);
    engine::Director::get().setRenderBackend(renderer.get());
  }

  void TearDown() override {
    engine::Director::reset();
    engine::purgeMediaCaches();
    engine::AutoreleasePool::get().drain();
    engine::FileUtils::instance().reset();
    renderer.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    SDL_Quit();
  }

  // Pixel at (x, y) with y measured down from the top of the window.
  Pixel at(int x, int y) {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(renderer->readPixels(kWidth, kHeight, rgba));
    if (rgba.empty()) return {-1, -1, -1, -1};
    const uint8_t* p = &rgba[(size_t(y) * kWidth + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  testsupport::TempDir dir;
  std::unique_ptr<SdlRenderer> renderer;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
};

}  // namespace desktoptest
