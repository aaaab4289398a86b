/*
 * Sets up a GLES 2 context that draws into an off-screen pbuffer and describes failures in the
 * caller's error text. Opening goes through display, config, surface and context, each needing the
 * one before. Handles that do not exist hold EGL's "no" values, which lets close() undo a
 * half-finished open. The context can also be replaced alone, keeping display and surface.
 */
#include "platform/gles/EglOffscreen.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>

namespace {

// eglGetError reports on the latest EGL call of this thread and resets it, so this must run
// directly after the call that failed, before any cleanup.
std::string eglFailure(const char* what) {
  char text[96];
  std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04x)", what, static_cast<unsigned>(eglGetError()));
  return text;
}

// Mesa's surfaceless platform needs no X server or GPU device; other EGLs get
// their default display.
EGLDisplay openDisplay() {
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  // If the entry point is missing, or its display does not initialise, control falls through to
  // the default display.
  if (getPlatformDisplay) {
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
  }
  EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
  return EGL_NO_DISPLAY;
}

}  // namespace

EglOffscreen::~EglOffscreen() { close(); }

bool EglOffscreen::open(int widthPx, int heightPx, std::string& error) {
  // Opening again first releases what an earlier open created.
  close();
  display_ = openDisplay();
  if (display_ == EGL_NO_DISPLAY) {
    error = eglFailure("eglInitialize");
    return false;
  }
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                     EGL_NONE};
  EGLint count = 0;
  // eglChooseConfig can succeed with no match, so the count is tested as well.
  if (!eglChooseConfig(display_, configAttributes, &config_, 1, &count) || count == 0) {
    error = "no RGBA8 pbuffer config for GLES 2";
    close();
    return false;
  }
  const EGLint surfaceAttributes[] = {EGL_WIDTH, widthPx, EGL_HEIGHT, heightPx, EGL_NONE};
  surface_ = eglCreatePbufferSurface(display_, config_, surfaceAttributes);
  if (surface_ == EGL_NO_SURFACE) {
    error = eglFailure("eglCreatePbufferSurface");
    close();
    return false;
  }
  if (!makeContext(error)) {
    close();
    return false;
  }
  return true;
}

bool EglOffscreen::makeContext(std::string& error) {
  // The bound API is per-thread state that decides which kind of context eglCreateContext makes.
  eglBindAPI(EGL_OPENGL_ES_API);
  const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, contextAttributes);
  if (context_ == EGL_NO_CONTEXT) {
    error = eglFailure("eglCreateContext");
    return false;
  }
  if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
    error = eglFailure("eglMakeCurrent");
    return false;
  }
  return true;
}

// Textures, buffers and programs of the old context are gone afterwards and must be created again.
// On failure the display and surface stay open, so the call can be repeated.
bool EglOffscreen::replaceContext(std::string& error) {
  if (display_ == EGL_NO_DISPLAY) {
    error = "not open";
    return false;
  }
  // A context that is still current is merely marked for deletion by eglDestroyContext, so it is
  // released first.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
  context_ = EGL_NO_CONTEXT;
  return makeContext(error);
}

void EglOffscreen::close() {
  // Makes repeated calls harmless: open, its failure paths and the destructor all come through
  // here.
  if (display_ == EGL_NO_DISPLAY) return;
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
  if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
  eglTerminate(display_);
  display_ = EGL_NO_DISPLAY;
  surface_ = EGL_NO_SURFACE;
  context_ = EGL_NO_CONTEXT;
}

std::string EglOffscreen::rendererName() {
  // glGetString returns null when no context is current, and a std::string must not be built from
  // null.
  const GLubyte* name = glGetString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "unknown";
}
