// The real frames of the last story level drawn in a window and presented, with
// each of SDL's render drivers the display offers (the software renderer, and
// OpenGL / OpenGL ES 2 where a GL driver is present) and, where it is built, the
// engine's own GLES renderer in an OpenGL ES 2 context of the window ("gles"), at
// the desktop's default window size. Needs a display: under Xvfb,
//   xvfb-run -a -s "-screen 0 1024x1280x24" build/bench/bench_window_frame
//  - BM_WindowLevel/<driver>: every frame from the end of loading to the summary
//    (step, draw and present) as fractions of the 16.7 ms budget: worst, 99th
//    percentile, mean, and what the worst frame was doing; the *_cpu_ figures
//    count this thread's CPU time only, so a frame the machine interrupted does
//    not count as costly (a GL driver's own threads are not in them);
//  - BM_WindowPacing/<driver>: ten seconds of play paced by the desktop loop's
//    frame wait; the measured rate in frames a second, and the share of frames
//    that took longer than the budget themselves;
//  - BM_FrameWait: ten seconds of the frame wait alone, no frame drawn: the
//    rate the wait keeps when nothing else is in the way.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "scenes/CSceneGame.h"
#include "globals/Globals.h"
#include "platform/desktop/FramePacer.h"
#include "platform/desktop/FrameWait.h"
#include "platform/desktop/SdlRenderer.h"
#include "support/FrameLog.h"
#include "support/GameRun.h"
#ifdef POGWUMP_BENCH_GLES
#include "platform/gles/GlesRenderer.h"
#endif

namespace {

constexpr int kWidth = 576, kHeight = 768;
constexpr int kLastStoryLevelIndex = 49;
constexpr float kWholeLevelSeconds = 600.0f;
constexpr double kPacedSeconds = 10.0;

constexpr const char* kGles = "gles";

// A window with a renderer of one driver; empty when the driver cannot run here.
class Window {
 public:
  explicit Window(const std::string& driver) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    if (driver == kGles) {
      openGles();
      return;
    }
    window_ = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
    if (!window_) return;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info{};
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && driver == info.name) sdl_ = SDL_CreateRenderer(window_, i, 0);
    }
    if (!sdl_) return;
    sdlRenderer_ = std::make_unique<SdlRenderer>(sdl_, driver != "software");
    renderer_ = sdlRenderer_.get();
  }
  ~Window() {
#ifdef POGWUMP_BENCH_GLES
    gles_.reset();
#endif
    sdlRenderer_.reset();
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  engine::RenderBackend* renderer() const { return renderer_; }
  void present() {
#ifdef POGWUMP_BENCH_GLES
    if (gles_) {
      if (gles_->takeFinishedFrame()) SDL_GL_SwapWindow(window_);
      return;
    }
#endif
    if (sdlRenderer_->takeFinishedFrame()) SDL_RenderPresent(sdl_);
  }
  void pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
  }

 private:
  // An OpenGL ES 2 context of the window, swapped without waiting for a refresh.
  void openGles() {
#ifdef POGWUMP_BENCH_GLES
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window_ = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                               SDL_WINDOW_OPENGL);
    if (!window_) return;
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_ || SDL_GL_MakeCurrent(window_, gl_) != 0) return;
    SDL_GL_SetSwapInterval(0);
    gles_ = std::make_unique<GlesRenderer>(true);
    renderer_ = gles_.get();
#endif
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  SDL_GLContext gl_ = nullptr;
  std::unique_ptr<SdlRenderer> sdlRenderer_;
#ifdef POGWUMP_BENCH_GLES
  std::unique_ptr<GlesRenderer> gles_;
#endif
  engine::RenderBackend* renderer_ = nullptr;
};

// Level 50 in the window with the slow player; null (the case skipped) when the
// driver cannot run on this display.
std::unique_ptr<bench::GameRun> StartLevel(benchmark::State& state, const Window& window, const std::string& driver) {
  if (!window.renderer()) {
    state.SkipWithError(("no " + driver + " renderer on this display").c_str());
    return nullptr;
  }
  auto run = std::make_unique<bench::GameRun>(eGameModeStory, kLastStoryLevelIndex, window.renderer(), kWidth, kHeight);
  run->play(bench::SlowPlayer());
  return run;
}

void BM_WindowLevel(benchmark::State& state, const std::string& driver) {
  for (auto _ : state) {
    Window window(driver);
    const std::unique_ptr<bench::GameRun> level = StartLevel(state, window, driver);
    if (!level) return;
    bench::GameRun& run = *level;
    const bench::FrameLog log = bench::PlayWholeLevel(run, kWholeLevelSeconds, [&] {
      window.pump();
      run.step();
      window.present();
    });
    const bench::FrameSummary s = log.summarize();
    state.SetIterationTime(s.worst);
    state.counters["frames"] = static_cast<double>(s.frames);
    state.counters["worst_budget"] = s.worst / bench::kFrameBudgetSeconds;
    state.counters["p99_budget"] = s.p99 / bench::kFrameBudgetSeconds;
    state.counters["mean_budget"] = s.mean / bench::kFrameBudgetSeconds;
    state.counters["worst_cpu_budget"] = s.worstCpu / bench::kFrameBudgetSeconds;
    state.counters["p99_cpu_budget"] = s.p99Cpu / bench::kFrameBudgetSeconds;
    state.SetLabel("costliest: " + s.cause);
  }
}

void BM_WindowPacing(benchmark::State& state, const std::string& driver) {
  for (auto _ : state) {
    Window window(driver);
    const std::unique_ptr<bench::GameRun> level = StartLevel(state, window, driver);
    if (!level) return;
    bench::GameRun& run = *level;
    FramePacer pacer(bench::kFrameBudgetSeconds);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    long frames = 0, over = 0;
    double elapsed = 0;
    while (elapsed < kPacedSeconds) {
      g_nHealthLeft = CSceneGame::kFullHealth;
      const Clock::time_point frameStart = Clock::now();
      window.pump();
      run.step();
      window.present();
      if (std::chrono::duration<double>(Clock::now() - frameStart).count() > bench::kFrameBudgetSeconds) ++over;
      WaitForNextFrame(pacer, bench::kFrameBudgetSeconds);
      ++frames;
      elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.SetIterationTime(elapsed);
    state.counters["fps"] = static_cast<double>(frames) / elapsed;
    state.counters["frames_over_budget"] = static_cast<double>(over) / static_cast<double>(frames);
  }
}

void BM_FrameWait(benchmark::State& state) {
  for (auto _ : state) {
    FramePacer pacer(bench::kFrameBudgetSeconds);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    long frames = 0;
    double elapsed = 0;
    while (elapsed < kPacedSeconds) {
      WaitForNextFrame(pacer, bench::kFrameBudgetSeconds);
      ++frames;
      elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.SetIterationTime(elapsed);
    state.counters["fps"] = static_cast<double>(frames) / elapsed;
  }
}
BENCHMARK(BM_FrameWait)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

#ifdef POGWUMP_BENCH_GLES
constexpr const char* kDrivers[] = {"software", "opengl", "opengles2", kGles};
#else
constexpr const char* kDrivers[] = {"software", "opengl", "opengles2"};
#endif

// The whole levels first: each starts as the first run of the process would.
void RegisterAll() {
  for (const char* driver : kDrivers)
    benchmark::RegisterBenchmark((std::string("BM_WindowLevel/") + driver).c_str(), BM_WindowLevel, driver)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  for (const char* driver : kDrivers)
    benchmark::RegisterBenchmark((std::string("BM_WindowPacing/") + driver).c_str(), BM_WindowPacing, driver)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
