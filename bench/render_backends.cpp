// The recorded frames (render/Recordings.h: "busiest", the busiest frame of play,
// and "boss", the mothership battle with a clipped popup on top) drawn by each
// desktop backend at the default window (576 x 768) and at 1080 x 1920,
// off-screen:
//  - sdl_software: SdlRenderer on SDL's software renderer (a surface);
//  - sdl_opengl:   SdlRenderer on SDL's own OpenGL renderer (a target texture of
//                  a hidden window; needs a display, Xvfb will do);
//  - gles:         GlesRenderer on an EGL pbuffer (no display);
//  - gles_fbo:     the same into a framebuffer object, as the SFML peer draws.
// Cases are named <backend>/<frame>/<width>/<height>. Each frame ends with
// glFinish on the GL backends, so the time includes the drawing itself and not
// just handing it to the driver. Counters: "budget" is the frame as a fraction
// of 16.7 ms, "work_ms" the CPU time of all threads per frame
// (render/FrameClock.h), "upload_ms" the upload of every texture the frame
// draws from, "draw_calls" what the backend issued, then what the game had
// going (the recording's own counts).
//
// With POGWUMP_FRAME_DUMP=DIR set, the recorded frames are also written to
// DIR/<frame>/576x768 and DIR/<frame>/1080x1920 for the SFML peer
// (bench/peer/sfml_peer.cpp). bench/render_table.sh runs both and prints the table.

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "engine/ImageCodec.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/gles/EglOffscreen.h"
#include "platform/gles/GlesRenderer.h"
#include "render/FrameClock.h"
#include "render/Recordings.h"

namespace {

using renderbench::RecordedFrame;
using renderbench::Recording;

const RecordedFrame& frameFor(const Recording& recording, int w, int h) {
  static std::map<std::tuple<const Recording*, int, int>, RecordedFrame> frames;
  const auto key = std::make_tuple(&recording, w, h);
  auto found = frames.find(key);
  if (found == frames.end()) found = frames.emplace(key, recording.record(w, h)).first;
  return found->second;
}

// A backend with somewhere to draw, and the wait for its drawing to be done.
class Target {
 public:
  virtual ~Target() = default;
  virtual engine::RenderBackend* backend() = 0;
  virtual void finish() = 0;
  virtual int drawCalls() const = 0;
  // The frame drawn last, read back top row first.
  virtual bool picture(int w, int h, std::vector<uint8_t>& rgba) = 0;
  // Extra counters of the backend's own.
  virtual void describe(benchmark::State&) const {}
  std::string error;
};

// How SdlRenderer drew the frame: copies are cheap, triangles are not.
void describeSdl(benchmark::State& state, const SdlRenderer::FrameStats& stats) {
  state.counters["copies"] = stats.copies + stats.copiesEx;
  state.counters["geometry"] = stats.geometry;
  state.counters["fills"] = stats.fills;
}

class SdlSoftware : public Target {
 public:
  static constexpr const char* kName = "sdl_software";
  SdlSoftware(int w, int h) {
    SDL_Init(0);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SdlRenderer::kPixelFormat);
    sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (sdl_) renderer_ = std::make_unique<SdlRenderer>(sdl_, false);
    else error = SDL_GetError();
  }
  ~SdlSoftware() override {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    SDL_Quit();
  }
  engine::RenderBackend* backend() override { return renderer_.get(); }
  void finish() override {}
  int drawCalls() const override { return renderer_->lastFrame().drawCalls; }
  bool picture(int w, int h, std::vector<uint8_t>& rgba) override { return renderer_->readPixels(w, h, rgba); }
  void describe(benchmark::State& state) const override { describeSdl(state, renderer_->lastFrame()); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

class SdlOpenGl : public Target {
 public:
  static constexpr const char* kName = "sdl_opengl";
  SdlOpenGl(int w, int h) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = std::string("no display: ") + SDL_GetError();
      return;
    }
    window_ = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    sdl_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    SDL_RendererInfo info{};
    if (!sdl_ || SDL_GetRendererInfo(sdl_, &info) != 0 || std::string(info.name) != "opengl") {
      error = std::string("no SDL opengl renderer: ") + SDL_GetError();
      return;
    }
    target_ = SDL_CreateTexture(sdl_, SdlRenderer::kPixelFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_SetRenderTarget(sdl_, target_);
    finishGl_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    renderer_ = std::make_unique<SdlRenderer>(sdl_, true);
  }
  ~SdlOpenGl() override {
    renderer_.reset();
    if (target_) SDL_DestroyTexture(target_);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  engine::RenderBackend* backend() override { return renderer_.get(); }
  void finish() override {
    SDL_RenderFlush(sdl_);
    if (finishGl_) finishGl_();
  }
  int drawCalls() const override { return renderer_->lastFrame().drawCalls; }
  bool picture(int w, int h, std::vector<uint8_t>& rgba) override { return renderer_->readPixels(w, h, rgba); }
  void describe(benchmark::State& state) const override { describeSdl(state, renderer_->lastFrame()); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  SDL_Texture* target_ = nullptr;
  void (*finishGl_)() = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

// `intoFramebufferObject`: the frame goes into a texture of an FBO, as SFML's
// render texture does, rather than into the pbuffer itself.
template <bool intoFramebufferObject>
class Gles : public Target {
 public:
  static constexpr const char* kName = intoFramebufferObject ? "gles_fbo" : "gles";
  Gles(int w, int h) : width_(w), height_(h) {
    if (!egl_.open(intoFramebufferObject ? 1 : w, intoFramebufferObject ? 1 : h, error)) return;
    renderer_ = std::make_unique<GlesRenderer>(true);
    if (!intoFramebufferObject) return;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    renderer_->setWindowFramebuffer(framebuffer_);
  }
  ~Gles() override {
    renderer_.reset();
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
  }
  engine::RenderBackend* backend() override { return renderer_.get(); }
  void finish() override { glFinish(); }
  int drawCalls() const override { return renderer_->lastFrame().drawCalls; }
  bool picture(int w, int h, std::vector<uint8_t>& rgba) override { return renderer_->readPixels(w, h, rgba); }

 private:
  int width_, height_;
  EglOffscreen egl_;
  std::unique_ptr<GlesRenderer> renderer_;
  GLuint texture_ = 0, framebuffer_ = 0;
};

template <class T>
void BM_Frame(benchmark::State& state, const Recording* recording) {
  const int w = int(state.range(0)), h = int(state.range(1));
  const RecordedFrame& frame = frameFor(*recording, w, h);
  if (frame.calls.empty()) {
    state.SkipWithError("the game did not reach the moment this frame records");
    return;
  }
  T target(w, h);
  engine::RenderBackend* backend = target.backend();
  if (!backend) {
    state.SkipWithError(target.error.c_str());
    return;
  }
  using Clock = std::chrono::steady_clock;
  const auto uploadStart = Clock::now();
  const std::vector<engine::TextureId> ids = frame.upload(*backend);
  target.finish();
  const double uploadSeconds = std::chrono::duration<double>(Clock::now() - uploadStart).count();
  frame.replay(*backend, ids);  // first use settles lazily made state
  target.finish();

  renderbench::FrameClock clock;
  for (auto _ : state) {
    clock.start();
    frame.replay(*backend, ids);
    target.finish();
    clock.stop();
  }
  // POGWUMP_FRAME_PICTURE=PREFIX: the frame as PREFIX_<backend>_<frame>_<width>.png,
  // for bench/compare_pictures.py to hold against SDL's software renderer's.
  std::vector<uint8_t> rgba;
  if (const char* prefix = std::getenv("POGWUMP_FRAME_PICTURE"); prefix && target.picture(w, h, rgba)) {
    engine::ImageCodec::writePng(
        std::string(prefix) + "_" + T::kName + "_" + recording->name + "_" + std::to_string(w) + ".png", w, h,
        rgba.data());
  }
  for (engine::TextureId id : ids) backend->free(id);
  clock.report(state);
  state.counters["upload_ms"] = uploadSeconds * 1000;
  state.counters["draw_calls"] = target.drawCalls();
  target.describe(state);
  state.counters["quads"] = frame.quadCount();
  state.counters["scissors"] = frame.scissorCount();
  state.counters["textures"] = double(frame.textures.size());
  for (const auto& count : frame.counts) state.counters[count.first] = count.second;
}

const std::pair<int, int> kSizes[] = {{576, 768}, {1080, 1920}};

template <class T>
void registerFrames() {
  for (const Recording& recording : renderbench::kRecordings) {
    const std::string name = std::string(T::kName) + "/" + recording.name;
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name.c_str(), BM_Frame<T>, &recording);
    for (const auto& size : kSizes) b->Args({size.first, size.second});
    b->Unit(benchmark::kMillisecond);
  }
}

void dumpFrames(const std::string& folder) {
  mkdir(folder.c_str(), 0755);
  for (const Recording& recording : renderbench::kRecordings) {
    const std::string framePath = folder + "/" + recording.name;
    mkdir(framePath.c_str(), 0755);
    for (const auto& size : kSizes) {
      const std::string sub = framePath + "/" + std::to_string(size.first) + "x" + std::to_string(size.second);
      mkdir(sub.c_str(), 0755);
      if (!frameFor(recording, size.first, size.second).writeTo(sub))
        std::fprintf(stderr, "cannot write %s\n", sub.c_str());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerFrames<SdlSoftware>();
  registerFrames<SdlOpenGl>();
  registerFrames<Gles<false>>();
  registerFrames<Gles<true>>();
  if (const char* dump = std::getenv("POGWUMP_FRAME_DUMP")) dumpFrames(dump);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
