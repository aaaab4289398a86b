#pragma once
// The browser's stand-in for the phone's activity: it owns the WebGL context on
// the page's canvas with the GLES renderer, the Web Audio sound, and the frame
// loop on the browser's animation frames; it hands the module the surface size
// through the host core (engine/HostCore.h, which owns the lifecycle rules) and
// turns page events into the core's calls (WebInput: pointer and keys; here: the
// page's visibility as background and foreground, and a lost WebGL context as the
// device's lost surface: native init runs again and uploads the textures anew).
//
// The module lays out for the surface it starts with (on a phone the whole
// screen, on a desktop a 3:4 window). When the page's viewport changes later (a
// phone turned, the browser's bars shown or hidden) the canvas takes the new
// size and each frame is drawn onto all of it: the layout, fixed at launch, is
// stretched to the new shape as it was stretched to the first one, and the game
// goes on where it was.
#include <emscripten/html5.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/HostCore.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebOptions.h"
#include "platform/web/WebWakeLock.h"

class CAutoPlayer;
class GlesRenderer;

namespace web {

class WebHost {
 public:
  static constexpr const char* kCanvas = "#canvas";

  explicit WebHost(const WebOptions& options);
  ~WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // WebGL context, renderer and sound, installed in the engine; false with the
  // reason in `error`.
  bool open(std::string& error);
  // Native init, the computer player when asked for, then frames on every
  // animation frame of the page from now on.
  void start();

  // One frame: the director's step of `dt` seconds, drawn into the canvas.
  void frame(float dt);
  void setBackground(bool background);
  bool inBackground() const { return core_.inBackground(); }
  // The canvas's new size in device pixels; ignored when unchanged or out of range.
  void resize(int widthPx, int heightPx);
  bool contextLost() const { return contextLost_; }
  int contextRestores() const { return restores_; }
  bool wakeLockWanted() const { return wakeLock_.wanted(); }

  // The frame just drawn as top-row-first RGBA of the surface's size; only
  // right after a frame (a WebGL canvas keeps nothing once the browser has
  // shown it).
  bool readFrame(std::vector<uint8_t>& rgba);
  // The size the module was started with and lays out for.
  int layoutWidth() const { return options_.width; }
  int layoutHeight() const { return options_.height; }
  // The canvas's size now.
  int surfaceWidth() const { return surfaceWidth_; }
  int surfaceHeight() const { return surfaceHeight_; }
  unsigned long framesRun() const { return frames_; }

 private:
  static EM_BOOL onAnimationFrame(double timeMs, void* host);
  static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* host);
  static EM_BOOL onContextLost(int type, const void* reserved, void* host);
  static EM_BOOL onContextRestored(int type, const void* reserved, void* host);
  float nextDt(double timeMs);

  WebOptions options_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::unique_ptr<GlesRenderer> renderer_;
  WebAudio audio_;
  engine::HostCore core_;  // the lifecycle rules; this class translates the page's events
  WebInput input_;
  std::unique_ptr<CAutoPlayer> player_;
  WebWakeLock wakeLock_;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  bool contextLost_ = false;  // no frames are drawn until the browser gives it back
  int restores_ = 0;
  unsigned long frames_ = 0;
};

}  // namespace web
