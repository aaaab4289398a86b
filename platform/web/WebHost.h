#pragma once
// The browser's stand-in for the phone's activity: it owns the WebGL context on
// the page's canvas with the GLES renderer, the Web Audio sound, and the frame
// loop on the browser's animation frames; it hands the module the surface size
// through the host core (engine/HostCore.h, which owns the lifecycle rules) and
// turns page events into the core's calls (WebInput: pointer and keys; here: the
// page's visibility as background and foreground).
#include <emscripten/html5.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/HostCore.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebOptions.h"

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

  // The frame just drawn as top-row-first RGBA of the surface's size; only
  // right after a frame (a WebGL canvas keeps nothing once the browser has
  // shown it).
  bool readFrame(std::vector<uint8_t>& rgba);
  int surfaceWidth() const { return options_.width; }
  int surfaceHeight() const { return options_.height; }
  unsigned long framesRun() const { return frames_; }

 private:
  static EM_BOOL onAnimationFrame(double timeMs, void* host);
  static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* host);
  float nextDt(double timeMs);

  WebOptions options_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::unique_ptr<GlesRenderer> renderer_;
  WebAudio audio_;
  engine::HostCore core_;  // the lifecycle rules; this class translates the page's events
  WebInput input_;
  std::unique_ptr<CAutoPlayer> player_;
  unsigned long frames_ = 0;
};

}  // namespace web
