/*
 * Gives GlesRenderer a context to draw in, either an SDL window or an offscreen buffer, and keeps
 * a fixed-size surface centred in whatever size the window takes. Drawing and input share one
 * calculation, fit: placeFrame uses it to set the viewport, toSurface inverts it for mouse
 * positions. After openWindow an SDL event watch drives both, so the watch lives only while the
 * window and renderer exist.
 */
#include "platform/desktop/GlesSurface.h"

#include <algorithm>
#include <cmath>

namespace {

// Scale and offset that fit a w x h surface into an outer W x H area, centred.
struct Letterbox {
  float scale;
  float x, y;
};

// The smaller ratio wins, so the whole surface stays visible. Example: 576 x 768 in 1000 x 768
// gives scale 1, x = (1000 - 576) / 2 = 212 and y = 0.
Letterbox fit(int w, int h, int outerW, int outerH) {
  const float scale = std::min(float(outerW) / float(w), float(outerH) / float(h));
  return {scale, (float(outerW) - float(w) * scale) / 2, (float(outerH) - float(h) * scale) / 2};
}

}  // namespace

GlesSurface::~GlesSurface() {
  // The watch goes first, since its callback uses the window and the renderer.
  if (watching_) SDL_DelEventWatch(&GlesSurface::watch, this);
  renderer_.reset();  // its objects go while its context is current
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  offscreen_.reset();
}

bool GlesSurface::openWindow(const char* title, int widthPx, int heightPx, std::string& error) {
  width_ = widthPx;
  height_ = heightPx;
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, widthPx, heightPx,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!window_) {
    error = std::string("cannot open a GL ES window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  // On failure the window and any context stay in the members, and the destructor releases them.
  if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) {
    error = std::string("no OpenGL ES 2 context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_SetSwapInterval(0);  // the host paces the frames
  renderer_ = std::make_unique<GlesRenderer>(true);
  // Only after renderer_ is set: a size event makes the callback call placeFrame, which uses it
  // unchecked.
  SDL_AddEventWatch(&GlesSurface::watch, this);
  watching_ = true;
  placeFrame();
  return true;
}

bool GlesSurface::openOffscreen(int widthPx, int heightPx, std::string& error) {
  width_ = widthPx;
  height_ = heightPx;
  offscreen_ = std::make_unique<EglOffscreen>();
  if (!offscreen_->open(widthPx, heightPx, error)) return false;
  renderer_ = std::make_unique<GlesRenderer>(true);
  return true;
}

void GlesSurface::present() {
  // Offscreen there is no window, and this does nothing.
  if (window_) SDL_GL_SwapWindow(window_);
}

bool GlesSurface::readPixels(std::vector<uint8_t>& rgba) {
  return renderer_ && renderer_->readPixels(width_, height_, rgba);
}

void GlesSurface::placeFrame() {
  int w = 0, h = 0;
  // The viewport needs pixels, which on a high-density display can outnumber window units. An
  // empty size keeps the previous viewport.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return;
  const Letterbox box = fit(width_, height_, w, h);
  renderer_->setWindowViewport(int(std::lround(box.x)), int(std::lround(box.y)),
                               int(std::lround(float(width_) * box.scale)),
                               int(std::lround(float(height_) * box.scale)));
}

void GlesSurface::toSurface(Sint32& x, Sint32& y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);  // mouse positions are in window units
  if (w <= 0 || h <= 0) return;
  const Letterbox box = fit(width_, height_, w, h);
  // Takes off the bar, then undoes the scale. The clamp puts a click on a bar at the nearest edge:
  // with a bar of 212 and scale 1, x = 100 gives -112 and becomes 0.
  x = Sint32(std::clamp(std::floor((float(x) - box.x) / box.scale), 0.0f, float(width_ - 1)));
  y = Sint32(std::clamp(std::floor((float(y) - box.y) / box.scale), 0.0f, float(height_ - 1)));
}

int SDLCALL GlesSurface::watch(void* self, SDL_Event* event) {
  auto* surface = static_cast<GlesSurface*>(self);
  const Uint32 windowId = SDL_GetWindowID(surface->window_);
  switch (event->type) {
    case SDL_WINDOWEVENT:
      if (event->window.windowID == windowId && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        surface->placeFrame();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The event is changed in place, and only for this window, whose size the mapping is based
      // on.
      if (event->button.windowID == windowId) surface->toSurface(event->button.x, event->button.y);
      break;
    case SDL_MOUSEMOTION:
      if (event->motion.windowID == windowId) surface->toSurface(event->motion.x, event->motion.y);
      break;
    default: break;
  }
  return 1;
}
