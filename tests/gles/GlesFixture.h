#pragma once
// GlesRenderer drawing into a 256 x 256 EGL pbuffer on Mesa (no display), and
// SDL's software renderer into a surface of the same size, both fed by the
// engine's director: one tree, two backends, two pictures.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/SdlFixture.h"
#include "engine/internal/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/internal/MediaCaches.h"
#include "engine/Scene.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/gles/EglOffscreen.h"
#include "platform/gles/GlesRenderer.h"
#include "support/TempDir.h"

namespace glestest {

using desktoptest::Pixel;

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // top row first
  Pixel at(int x, int y) const {
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

class GlesFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 256;
  static constexpr int kHeight = 256;

  void SetUp() override {
    desktoptest::useHeadlessDrivers();
    std::string error;
    ASSERT_TRUE(egl.open(kWidth, kHeight, error)) << error;
    gles = std::make_unique<GlesRenderer>(false);
    engine::FileUtils::instance().setResourceRoots({dir.path()});
  }

  void TearDown() override {
    engine::Director::reset();
    engine::purgeMediaCaches();
    engine::AutoreleasePool::get().drain();
    engine::FileUtils::instance().reset();
    gles.reset();  // its objects go while its context is current
    egl.close();
    closeSdl();
  }

  // SDL's software renderer drawing into a plain surface, opened on first use.
  SdlRenderer& sdl() {
    if (!sdl_) {
      EXPECT_EQ(SDL_Init(0), 0) << SDL_GetError();
      surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SdlRenderer::kPixelFormat);
      sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
      sdl_ = std::make_unique<SdlRenderer>(sdlRenderer_, false);
    }
    return *sdl_;
  }

  // A fresh director on `backend` running a new scene that `build` fills, then
  // `frames` frames of 1/60 s.
  engine::Scene* start(engine::RenderBackend& backend, const std::function<void(engine::Scene*)>& build) {
    engine::Director::reset();
    engine::AutoreleasePool::get().drain();
    engine::Director& director = engine::Director::get();
    director.createView(kWidth, kHeight);
    director.setRenderBackend(&backend);
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    if (build) build(scene);
    return scene;
  }
  static void steps(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::get().step(1.0f / 60);
  }

  Picture readGles() { return read([this](std::vector<uint8_t>& px) { return gles->readPixels(kWidth, kHeight, px); }); }
  Picture readSdl() { return read([this](std::vector<uint8_t>& px) { return sdl().readPixels(kWidth, kHeight, px); }); }

  testsupport::TempDir dir;
  EglOffscreen egl;
  std::unique_ptr<GlesRenderer> gles;

 private:
  static Picture read(const std::function<bool(std::vector<uint8_t>&)>& readBack) {
    Picture picture;
    picture.width = kWidth;
    picture.height = kHeight;
    EXPECT_TRUE(readBack(picture.rgba));
    if (picture.rgba.size() != size_t(kWidth) * kHeight * 4) picture.rgba.assign(size_t(kWidth) * kHeight * 4, 0);
    return picture;
  }
  void closeSdl() {
    if (!sdl_) return;
    sdl_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_FreeSurface(surface_);
    SDL_Quit();
  }

  std::unique_ptr<SdlRenderer> sdl_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
};

}  // namespace glestest
