#pragma once

#include <EGL/egl.h>

#include <string>

// A GLES 2 context with no display or window: Mesa's surfaceless EGL platform
// (or the default display) and a pbuffer as the default framebuffer. For
// screenshots, tests and benchmarks; a window's context comes from its host.
class EglOffscreen {
 public:
  EglOffscreen() = default;
  ~EglOffscreen();
  EglOffscreen(const EglOffscreen&) = delete;
  EglOffscreen& operator=(const EglOffscreen&) = delete;

  // Context and w x h pbuffer, made current. False with the reason in `error`.
  bool open(int widthPx, int heightPx, std::string& error);
  // Drops the context and makes a new one current, as when a device loses
  // its GL context: every object of the old one is gone.
  bool replaceContext(std::string& error);
  void close();

  bool isOpen() const { return context_ != EGL_NO_CONTEXT; }
  // The GL_RENDERER string of the current context.
  static std::string rendererName();

 private:
  bool makeContext(std::string& error);

  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLConfig config_ = nullptr;
  EGLSurface surface_ = EGL_NO_SURFACE;
  EGLContext context_ = EGL_NO_CONTEXT;
};
