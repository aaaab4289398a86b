#include "platform/web/WebHost.h"

#include "online/CAppceleratorWrapper.h"
#include "globals/Globals.h"
#include "devtools/CAutoPlayer.h"
#include "app/NativeEntry.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/web/WebStorage.h"
#include "platform/web/WebTestProbe.h"

namespace web {

namespace {

constexpr float kFixedStep = 1.0f / 60;

// The page may have changed its viewport while the game was loading.
EM_JS(void, pwhStarted, (void), {
  if (Module.pogwumpStarted) Module.pogwumpStarted();
});

}  // namespace

WebHost::WebHost(const WebOptions& options) : options_(options), core_({PogwumpNativeInit, nullptr}) {}

WebHost::~WebHost() {
  engine::Director& director = engine::Director::get();
  if (director.getRenderBackend() == renderer_.get()) director.setRenderBackend(nullptr);
  engine::AudioEngine& sound = engine::AudioEngine::instance();
  if (sound.backend() == &audio_) sound.setBackend(nullptr);
  if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebHost::open(std::string& error) {
  surfaceWidth_ = options_.width;
  surfaceHeight_ = options_.height;
  emscripten_set_canvas_element_size(kCanvas, surfaceWidth_, surfaceHeight_);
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
  core_.surfaceReady(options_.width, options_.height);
  // Before the loading scene starts the cloud client, so its first check asks that service.
  if (!options_.serviceUrl.empty() && g_pAppcelerator) g_pAppcelerator->SetEndpoint(options_.serviceUrl.c_str());
  input_.install(kCanvas, options_.width, options_.height, core_);
  emscripten_set_visibilitychange_callback(this, true, onVisibility);
  emscripten_set_webglcontextlost_callback(kCanvas, this, true, onContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, this, true, onContextRestored);
  if (options_.autoplay) {
    player_ = std::make_unique<CAutoPlayer>(SAutoPlayerConfig::QuickHuman());
    player_->Start();
  }
  WebStorage::flush();  // a first visit's new save
  emscripten_request_animation_frame_loop(onAnimationFrame, this);
  pwhStarted();
}

// A long frame (the tab was throttled, a debugger stopped it) counts as the
// core's longest step; the scenes clamp their own steps further.
float WebHost::nextDt(double timeMs) { return options_.fixedStep ? kFixedStep : core_.nextDt(timeMs / 1000.0); }

EM_BOOL WebHost::onAnimationFrame(double timeMs, void* self) {
  auto* host = static_cast<WebHost*>(self);
  engine::Director& director = engine::Director::get();
  if (director.isEnded()) return false;
  // A hidden page gets no animation frames; one that comes anyway waits, and so
  // does every frame while there is no context to draw with.
  if (!host->core_.inBackground() && !host->contextLost_) host->frame(host->nextDt(timeMs));
  return true;
}

void WebHost::frame(float dt) {
  engine::Director& director = engine::Director::get();
  const bool animating = director.isAnimating();
  core_.step(dt);
  if (animating) {
    ++frames_;
    WebTestProbe::frameDrawn();
  }
  wakeLock_.update(WebWakeLock::LevelInPlay());
  WebStorage::flush();
}

void WebHost::resize(int widthPx, int heightPx) {
  if (!context_ || !WebOptions::SizeFits(widthPx, heightPx)) return;
  if (widthPx == surfaceWidth_ && heightPx == surfaceHeight_) return;
  surfaceWidth_ = widthPx;
  surfaceHeight_ = heightPx;
  emscripten_set_canvas_element_size(kCanvas, widthPx, heightPx);  // clears it: the next frame fills it
  renderer_->setWindowViewport(0, 0, widthPx, heightPx);
}

// Returning true keeps the context restorable (the browser's default is to give
// it up for good).
EM_BOOL WebHost::onContextLost(int, const void*, void* self) {
  static_cast<WebHost*>(self)->contextLost_ = true;
  return true;
}

EM_BOOL WebHost::onContextRestored(int, const void*, void* self) {
  auto* host = static_cast<WebHost*>(self);
  if (!host->contextLost_ || emscripten_webgl_make_context_current(host->context_) != EMSCRIPTEN_RESULT_SUCCESS)
    return false;
  host->contextLost_ = false;
  ++host->restores_;
  host->core_.surfaceReady(host->options_.width, host->options_.height);  // the module rebuilds what it drew with
  return true;
}

bool WebHost::readFrame(std::vector<uint8_t>& rgba) {
  return renderer_ && !contextLost_ && renderer_->readPixels(surfaceWidth_, surfaceHeight_, rgba);
}

EM_BOOL WebHost::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  static_cast<WebHost*>(self)->setBackground(event->hidden);
  return false;
}

void WebHost::setBackground(bool background) {
  if (background == core_.inBackground()) return;
  if (background) {
    core_.pause();  // cancels the touches in flight
    input_.releaseAll();
  } else {
    core_.resume();
  }
  WebStorage::flush();  // the save made on the way to the background
}

}  // namespace web
