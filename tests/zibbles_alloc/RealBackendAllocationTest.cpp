// The last story level played to its end through the real drawing and sound of
// the desktop: GlesRenderer in a headless EGL context and SDL's software
// renderer, each with the SDL mixer on the dummy audio driver (its mixing thread
// running). The count covers every thread, the mixer's included: once play has
// run for a second, no frame allocates, the boss battle's start included. What
// the drawing library itself allocates (Mesa's rasteriser, SDL's software
// renderer) is counted apart by the address of its caller and reported: the
// game cannot avoid it.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "scenes/CSceneGame.h"
#include "globals/Globals.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/gles/EglOffscreen.h"
#include "platform/gles/GlesRenderer.h"
#include "support/FrameLog.h"
#include "support/GameRun.h"
#include "support/alloc/AllocationCount.h"
#include "zibbles_alloc/SteadyFrames.h"

namespace zibbletest {
namespace {

constexpr int kWidth = 768, kHeight = 1024;
constexpr int kLastStoryLevelIndex = 49;
constexpr float kWholeLevelSeconds = 600.0f;

class RealBackends : public ::testing::Test {
 protected:
  void SetUp() override {
    // Under a sanitizer the count sees operator new alone, and the drivers' JIT
    // pairs the sanitizer's new with this program's delete.
    if (!testsupport::CountsMallocCalls()) GTEST_SKIP() << "a sanitizer owns the C allocator";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_TRUE(audio_.open()) << "the mixer on the dummy audio driver";
  }
  void TearDown() override {
    if (IsSkipped()) return;
    audio_.shutdown();
    SDL_Quit();
  }

  // The whole level on `renderer`, every steady frame checked; the allocations
  // of the shared objects named in `library` (null-terminated) are counted
  // apart and reported. `finish` waits for the frame's drawing to be done.
  void playWholeLevel(engine::RenderBackend& renderer, const char* const* library,
                      const std::function<void()>& finish) {
    testsupport::CountApartFrom(library);
    bench::GameRun run(eGameModeStory, kLastStoryLevelIndex, &renderer, kWidth, kHeight, &audio_);
    SAutoPlayerConfig player;
    player.fReactionDelay = 0.5f;
    run.play(player);
    const bench::FrameLog log = bench::PlayWholeLevel(run, kWholeLevelSeconds, [&] {
      run.step();
      finish();
    });
    EXPECT_GT(ExpectSteadyFramesAllocateNothing(log), 600u) << "ten seconds of play at least";
    long most = 0, total = 0, steady = 0;
    for (const bench::FrameRecord& f : log.frames()) {
      if (!bench::FrameLog::IsSteady(f)) continue;
      most = std::max(most, f.apartAllocations);
      total += f.apartAllocations;
      ++steady;
    }
    std::printf("%s allocated in steady frames: at most %ld, %.1f on average over %ld frames\n", library[0], most,
                steady ? double(total) / double(steady) : 0.0, steady);
    EXPECT_TRUE(log.frames().back().stateAfter != CSceneGame::kStateIdle) << "the level ended";
  }

  MixerAudio audio_;
};

TEST_F(RealBackends, GlesRendererAndMixerAllocateNothingInSteadyPlay) {
  EglOffscreen egl;
  std::string error;
  ASSERT_TRUE(egl.open(kWidth, kHeight, error)) << error;
  {
    GlesRenderer renderer(true);
    const char* const mesa[] = {"_dri.so", "libglapi", "libEGL", "libGLESv2", "libLLVM", nullptr};
    playWholeLevel(renderer, mesa, [] { glFinish(); });
  }
  egl.close();
}

TEST_F(RealBackends, SdlSoftwareRendererAndMixerAllocateNothingInSteadyPlay) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SdlRenderer::kPixelFormat);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  {
    SdlRenderer renderer(sdl, false);  // the desktop's software renderer scales by nearest pixels
    const char* const sdl[] = {"libSDL2-2.0", nullptr};
    playWholeLevel(renderer, sdl, [] {});  // the software renderer draws as it is called
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace zibbletest
