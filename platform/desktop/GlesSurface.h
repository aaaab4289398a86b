#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gles/EglOffscreen.h"
#include "platform/gles/GlesRenderer.h"

// Where GlesRenderer draws on the desktop: an SDL window with an OpenGL ES 2
// context (Mesa gives one on any desktop, in software or on the GPU), or, for a
// screenshot, an EGL pbuffer that needs no display at all.
//
// The module lays out for the surface size it was started with. A resized (or
// full-screen) window shows that surface scaled and letterboxed, and mouse events
// are mapped back into the surface before anyone reads them, as SDL's renderer
// does for its logical size.
class GlesSurface {
 public:
  GlesSurface() = default;
  ~GlesSurface();
  GlesSurface(const GlesSurface&) = delete;
  GlesSurface& operator=(const GlesSurface&) = delete;

  // After SDL_Init with video (full screen is the host's to switch). False with
  // the reason in `error`.
  bool openWindow(const char* title, int widthPx, int heightPx, std::string& error);
  // Needs no SDL video.
  bool openOffscreen(int widthPx, int heightPx, std::string& error);

  GlesRenderer* renderer() const { return renderer_.get(); }
  SDL_Window* window() const { return window_; }
  // Shows the frame drawn into the window.
  void present();
  bool readPixels(std::vector<uint8_t>& rgba);

 private:
  void placeFrame();
  // Sees every event as it is queued: mouse positions are mapped, a new window
  // size places the frames anew.
  static int SDLCALL watch(void* self, SDL_Event* event);
  void toSurface(Sint32& x, Sint32& y) const;

  int width_ = 0, height_ = 0;  // the module's surface
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<EglOffscreen> offscreen_;
  std::unique_ptr<GlesRenderer> renderer_;
  bool watching_ = false;
};
