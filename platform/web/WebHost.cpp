#include "platform/web/WebHost.h"

#include <algorithm>

#include "devtools/CAutoPlayer.h"
#include "NativeEntry.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/web/WebStorage.h"
#include "platform/web/WebTestProbe.h"

namespace web {

namespace {

constexpr float kFixedStep = 1.0f / 60;
// A frame longer than this (the tab was throttled, a debugger stopped it) is
// counted as this long; the scenes clamp their own steps further.
constexpr float kLongestFrame = 0.25f;

}  // namespace

WebHost::WebHost(const WebOptions& options) : options_(options) {}

WebHost::~WebHost() {
  engine::Director& director = engine::Director::get();
  if (director.getRenderBackend() == renderer_.get()) director.setRenderBackend(nullptr);
  engine::AudioEngine& sound = engine::AudioEngine::instance();
  if (sound.backend() == &audio_) sound.setBackend(nullptr);
  if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebHost::open(std::string& error) {
  emscripten_set_canvas_element_size(kCanvas, options_.width, options_.height);
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = false;  // the game is opaque; the page behind never shows through
  attributes.depth = false;
  attributes.stencil = false;
  attributes.antialias = false;
  attributes.majorVersion = 1;  // WebGL 1 is OpenGL ES 2
  context_ = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context_ <= 0 || emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
    error = "this browser cannot draw with WebGL";
    context_ = 0;
    return false;
  }
  renderer_ = std::make_unique<GlesRenderer>(true);
  engine::Director::get().setRenderBackend(renderer_.get());
  audio_.open(options_.mute);
  engine::AudioEngine::instance().setBackend(&audio_);
  return true;
}

void WebHost::start() {
  PogwumpNativeInit(options_.width, options_.height);
  input_.install(kCanvas, options_.width, options_.height);
  emscripten_set_visibilitychange_callback(this, true, onVisibility);
  if (options_.autoplay) {
    player_ = std::make_unique<CAutoPlayer>(SAutoPlayerConfig::QuickHuman());
    player_->Start();
  }
  WebStorage::flush();  // a first visit's new save
  emscripten_request_animation_frame_loop(onAnimationFrame, this);
}

float WebHost::nextDt(double timeMs) {
  if (options_.fixedStep) return kFixedStep;
  const float dt = clockValid_ ? static_cast<float>((timeMs - lastTimeMs_) / 1000.0) : 0.0f;
  lastTimeMs_ = timeMs;
  clockValid_ = true;
  return std::clamp(dt, 0.0f, kLongestFrame);
}

EM_BOOL WebHost::onAnimationFrame(double timeMs, void* self) {
  auto* host = static_cast<WebHost*>(self);
  engine::Director& director = engine::Director::get();
  if (director.isEnded()) return false;
  // A hidden page gets no animation frames; one that comes anyway waits.
  if (!host->background_) host->frame(host->nextDt(timeMs));
  return true;
}

void WebHost::frame(float dt) {
  engine::Director& director = engine::Director::get();
  const bool animating = director.isAnimating();
  director.step(dt);
  if (animating) {
    ++frames_;
    WebTestProbe::frameDrawn();
  }
  WebStorage::flush();
}

bool WebHost::readFrame(std::vector<uint8_t>& rgba) {
  return renderer_ && renderer_->readPixels(options_.width, options_.height, rgba);
}

EM_BOOL WebHost::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  static_cast<WebHost*>(self)->setBackground(event->hidden);
  return false;
}

void WebHost::setBackground(bool background) {
  if (background == background_) return;
  background_ = background;
  if (background) input_.cancelAll();
  clockValid_ = false;  // time spent away is not a frame's dt
  if (engine::Application* app = engine::Application::getInstance()) {
    if (background)
      app->onBackground();
    else
      app->onForeground();
  }
  WebStorage::flush();  // the save made on the way to the background
}

}  // namespace web
