/*
 * Runs the game module in an SDL window, a GLES window or an offscreen surface, and turns SDL's
 * events into calls on the host core. open() makes the surface, the render backend and the audio;
 * run() starts the module and loops over events, one step and a wait until something quits.
 * Everything made on the way sits in state_, and close() takes it down in reverse dependency
 * order, after a failed open as well as at the end. A screenshot run uses the same loop with a
 * fixed step and without events or waiting.
 */
#include "platform/desktop/DesktopHost.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "platform/desktop/FrameWait.h"
#include "platform/desktop/WindowManagerCheck.h"

namespace {

constexpr const char* kWindowTitle = "Pogwump";
constexpr int kTitleBarAllowance = 48;  // the usable height still loses the window frame
constexpr int kSmallestFittedHeight = 256;
// Longest sleep of one loop turn while nothing animates, so the loop still comes round about ten
// times a second.
constexpr Uint32 kBackgroundWaitMs = 100;

// SDL falls back to drivers that show nothing when there is no display; a window
// there is only wanted when asked for by name (SDL_VIDEODRIVER), as the tests do.
bool invisibleWithoutAsking() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0)) return false;
  // A substring search, because the hint may be a list: with "x11,offscreen" the offscreen driver
  // counts as asked for.
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return !asked || SDL_strstr(asked, driver) == nullptr;
}

// "<data folder>/screenshot_YYYYMMDD_HHMMSS.png", unique within the second.
std::string newScreenshotPath(unsigned long frame) {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &t);
  return engine::FileUtils::instance().writablePath() + "screenshot_" + stamp + "_" + std::to_string(frame) + ".png";
}

}  // namespace

int DesktopHost::play(const DesktopOptions& options, const Module& module) {
  DesktopHost host(options);
  std::string error;
  if (!host.open(error)) {
    std::fprintf(stderr, "pogwump: %s\n", error.c_str());
    // A screenshot run needs no display, so the advice below would not help it; it ends with the
    // plain failure status.
    if (options.screenshotMode()) return 1;
    std::fprintf(stderr, "pogwump: without a display, --screenshot FILE renders offscreen\n");
    return kExitNoDisplay;
  }
  return host.run(module);
}

DesktopHost::DesktopHost(const DesktopOptions& options) : options_(options) {}

DesktopHost::~DesktopHost() { close(); }

// Chooses among four surfaces by renderer and screenshot mode. The backend is registered with the
// director here, before run() starts the module that draws through it.
bool DesktopHost::open(std::string& error) {
  if (options_.renderer == DesktopOptions::Renderer::Gles) {
    if (!openGles(error)) {
      close();
      return false;
    }
  } else {
    if (!(options_.screenshotMode() ? openOffscreen(error) : openWindow(error))) {
      // Frees whatever the failed step had already made. The destructor calls close() again, which
      // works because each handle is cleared once released.
      close();
      return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(state_.sdl, &info);
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    state_.renderer = std::make_unique<SdlRenderer>(state_.sdl, !software);
  }
  engine::Director::get().setRenderBackend(backend());
  // The window opens as a window; full screen is then switched on like F11.
  if (state_.window && options_.fullscreen) setFullscreen(true);

  // A screenshot run is silent unless SDL_AUDIODRIVER asks for a real device;
  // the sounds still start and stop as in a window.
  if (options_.screenshotMode()) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  // Comes after the driver hint above, which SDL reads when its audio starts.
  state_.audio.open();
  state_.audio.setMuted(options_.mute);
  engine::AudioEngine::instance().setBackend(&state_.audio);
  return true;
}

bool DesktopHost::startVideo(std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // Set before the display check, so that close() also calls SDL_Quit() when that check refuses
  // the driver.
  state_.sdlStarted = true;
  if (invisibleWithoutAsking()) {
    error = "no display to open a window on";
    return false;
  }
  state_.surfaceWidth = options_.windowWidth;
  state_.surfaceHeight = options_.windowHeight;
  // A size the player gave is kept even if it does not fit the display.
  if (!options_.windowSizeGiven) fitWindowToDisplay();
  return true;
}

bool DesktopHost::openGles(std::string& error) {
  state_.gles = std::make_unique<GlesSurface>();
  if (!options_.screenshotMode()) {
    if (!startVideo(error)) return false;
    if (!state_.gles->openWindow(kWindowTitle, state_.surfaceWidth, state_.surfaceHeight, error))
      return false;
    // Borrowed for events and full screen; the GLES surface stays the owner, and close() relies on
    // that.
    state_.window = state_.gles->window();
    return true;
  }
  // A screenshot needs no display: an EGL pbuffer; SDL only for the sound.
  if (SDL_Init(0) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  state_.sdlStarted = true;
  state_.surfaceWidth = options_.windowWidth;
  state_.surfaceHeight = options_.windowHeight;
  return state_.gles->openOffscreen(state_.surfaceWidth, state_.surfaceHeight, error);
}

// The GLES surface wins when there is one. The result is null until open() has made a renderer, so
// callers test it.
engine::RenderBackend* DesktopHost::backend() const {
  if (state_.gles) return state_.gles->renderer();
  return state_.renderer.get();
}

bool DesktopHost::takeFinishedFrame() {
  if (state_.gles) return state_.gles->renderer() && state_.gles->renderer()->takeFinishedFrame();
  return state_.renderer && state_.renderer->takeFinishedFrame();
}

void DesktopHost::presentFinishedFrame() {
  // The frame is taken before the window is tested, so an offscreen run also uses up its finished
  // frames and merely shows none.
  if (!takeFinishedFrame() || !state_.window) return;
  if (state_.gles)
    state_.gles->present();
  else
    SDL_RenderPresent(state_.sdl);
  if (state_.presentLog) state_.presentLog->presented();
}

bool DesktopHost::openWindow(std::string& error) {
  if (!startVideo(error)) return false;
  const Uint32 flags = SDL_WINDOW_RESIZABLE;
  state_.window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   state_.surfaceWidth, state_.surfaceHeight, flags);
  if (!state_.window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // Must precede SDL_CreateRenderer(), which reads the hint; the flags below stay 0 so that SDL
  // may pick any driver.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");  // where the driver gives it, it paces the frames
  state_.sdl = SDL_CreateRenderer(state_.window, -1, 0);
  // Second try with SDL's software renderer, for machines where no accelerated one can be made.
  if (!state_.sdl) state_.sdl = SDL_CreateRenderer(state_.window, -1, SDL_RENDERER_SOFTWARE);
  if (!state_.sdl) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return false;
  }
  // The module lays out for the surface it was started with, as on a phone; a
  // resized window shows that surface scaled and letterboxed, and SDL maps the
  // mouse back into it.
  SDL_RenderSetLogicalSize(state_.sdl, state_.surfaceWidth, state_.surfaceHeight);
  return true;
}

// Shrinks the surface to the first display, keeping its shape and never enlarging it. A 768 x 1024
// surface on a usable area of 1366 x 720 has a height limit of 672 (720 - 48) and a width limit
// that would allow 1821, so h is 672 and the width becomes 768 * 672 / 1024 = 504.
void DesktopHost::fitWindowToDisplay() {
  SDL_Rect usable{};
  // With no bounds to go by, the size from the options stays.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  // The floors, 256 high and 192 wide, keep a very small or oddly reported display from giving a
  // zero or negative size.
  const int maxHeight = std::max(kSmallestFittedHeight, usable.h - kTitleBarAllowance);
  const int maxWidth = std::max(kSmallestFittedHeight * 3 / 4, usable.w);
  int h = std::min({state_.surfaceHeight, maxHeight, maxWidth * state_.surfaceHeight / state_.surfaceWidth});
  // The width is worked out first because it needs the old height, which the next line overwrites.
  state_.surfaceWidth = state_.surfaceWidth * h / state_.surfaceHeight;
  state_.surfaceHeight = h;
}

bool DesktopHost::openOffscreen(std::string& error) {
  // No video driver at all: SDL's software renderer draws into a plain surface,
  // so a screenshot works without any display.
  if (SDL_Init(0) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  state_.sdlStarted = true;
  state_.surfaceWidth = options_.windowWidth;
  state_.surfaceHeight = options_.windowHeight;
  state_.offscreen = SDL_CreateRGBSurfaceWithFormat(0, state_.surfaceWidth, state_.surfaceHeight, 32,
                                                    SdlRenderer::kPixelFormat);
  // If the surface could not be made, sdl stays null, so the one test below catches both failures.
  if (state_.offscreen) state_.sdl = SDL_CreateSoftwareRenderer(state_.offscreen);
  if (!state_.sdl) {
    error = std::string("cannot create the offscreen renderer: ") + SDL_GetError();
    return false;
  }
  // Opaque black until the first frame, like the window.
  SDL_SetRenderDrawColor(state_.sdl, 0, 0, 0, 255);
  SDL_RenderClear(state_.sdl);
  return true;
}

// Order matters throughout: the director and the audio engine let go of our objects before these
// are destroyed, the SdlRenderer goes before the SDL renderer it draws with, that one before its
// surface or window, and SDL_Quit() comes last.
void DesktopHost::close() {
  if (state_.presentLog) state_.presentLog->write();
  state_.presentLog.reset();
  engine::Director& director = engine::Director::get();
  // Unregistered only if it is still ours, so a backend installed by someone else stays in place.
  if (backend() && director.getRenderBackend() == backend()) director.setRenderBackend(nullptr);
  engine::AudioEngine& audio = engine::AudioEngine::instance();
  if (audio.backend() == &state_.audio) audio.setBackend(nullptr);
  state_.audio.shutdown();
  state_.renderer.reset();
  // Forgetting the pointer here keeps SDL_DestroyWindow() below from destroying the same window a
  // second time.
  if (state_.gles) state_.window = nullptr;  // the surface owns its window
  state_.gles.reset();
  if (state_.sdl) SDL_DestroyRenderer(state_.sdl);
  state_.sdl = nullptr;
  if (state_.offscreen) SDL_FreeSurface(state_.offscreen);
  state_.offscreen = nullptr;
  if (state_.window) SDL_DestroyWindow(state_.window);
  state_.window = nullptr;
  if (state_.sdlStarted) SDL_Quit();
  state_.sdlStarted = false;
}

// Needs an open surface: surfaceReady() starts the module at once with the surface's size, which
// fitWindowToDisplay() may have reduced.
void DesktopHost::start(const Module& module) {
  state_.module = module;
  if (!options_.frameLogPath.empty()) {
    // 60 frames x 60 seconds x 60 minutes = 216000, used when the run has no frame limit.
    constexpr size_t kHourOfFrames = 60 * 60 * 60;
    state_.presentLog = std::make_unique<PresentLog>(
        options_.frameLogPath, options_.frames > 0 ? static_cast<size_t>(options_.frames) : kHourOfFrames);
  }
  state_.core.setModule({module.nativeInit, module.shutdown});
  state_.core.surfaceReady(state_.surfaceWidth, state_.surfaceHeight);
}

int DesktopHost::run(const Module& module) {
  start(module);

  engine::Director& director = engine::Director::get();
  // With a fixed step, no events and no waiting, the game time of a screenshot depends on the
  // number of frames and not on the machine's speed.
  const bool fixedStep = options_.screenshotMode();
  while (!state_.quit && !director.isEnded()) {
    if (!fixedStep) pollEvents();
    // Polling may just have set quit; leaving here avoids stepping the game once more.
    if (state_.quit) break;
    frame(fixedStep ? static_cast<float>(director.getAnimationInterval()) : nextDt());
    // A limit of 0 means none. frame() counts only steps that began while animating, so time in
    // the background does not use up the limit.
    if (options_.frames > 0 && state_.frames >= static_cast<unsigned long>(options_.frames)) break;
    if (!fixedStep) waitForNextFrame();
  }

  int status = 0;
  // Read back before the shutdown, while the renderer and its last picture still exist.
  if (options_.screenshotMode() && !writeScreenshot(options_.screenshotPath)) status = 1;
  // The module shuts down before close(), so that it can release its textures while the renderer
  // is alive.
  state_.core.shutdown();
  close();
  return status;
}

void DesktopHost::pollEvents() {
  SDL_Event event;
  // In the background nothing is drawn: sleep until something happens.
  if (!engine::Director::get().isAnimating() && SDL_WaitEventTimeout(&event, kBackgroundWaitMs))
    handleEvent(event);
  while (SDL_PollEvent(&event)) handleEvent(event);
}

float DesktopHost::nextDt() {
  // Divided as doubles: a float holding 262144 seconds, about three days of counter time, could
  // only tell steps of 1/32 s apart.
  return state_.core.nextDt(static_cast<double>(SDL_GetPerformanceCounter()) /
                            static_cast<double>(SDL_GetPerformanceFrequency()));
}

void DesktopHost::waitForNextFrame() {
  if (!state_.core.clockRunning()) {
    // Starts the pacing afresh, so that time spent with the clock stopped is not counted against
    // the next frames.
    state_.pacer.restart();
    return;
  }
  // Presenting already blocks at the wanted rate here; a second wait on top could miss the next
  // refresh.
  if (VsyncPacesAtSixtyHz(state_.window, state_.sdl)) return;
  WaitForNextFrame(state_.pacer, engine::Director::get().getAnimationInterval());
}

void DesktopHost::frame(float dt) {
  engine::Director& director = engine::Director::get();
  // Sampled before the step, because the step itself may stop or end the game and the frame still
  // counts.
  const bool animating = director.isAnimating();
  state_.core.step(dt);
  if (animating) ++state_.frames;
  presentFinishedFrame();
}

// Reads back the picture the last step left in the renderer, without drawing again. This is for
// the end of a screenshot run; the screenshot key goes through saveScreenshot().
bool DesktopHost::writeScreenshot(const std::string& path) {
  std::vector<uint8_t> rgba;
  const bool read = state_.gles ? state_.gles->readPixels(rgba)
                                : state_.renderer && state_.renderer->readPixels(state_.surfaceWidth, state_.surfaceHeight, rgba);
  if (!read) {
    std::fprintf(stderr, "pogwump: cannot read the frame back for %s\n", path.c_str());
    return false;
  }
  return writePng(path, rgba);
}

// Draws the current scene again into a capture of the surface's own size, so the file does not
// depend on how far the window is scaled or letterboxed. The game does not advance.
bool DesktopHost::saveScreenshot(const std::string& path) {
  std::vector<uint8_t> rgba;
  bool drawn = false;
  if (engine::RenderBackend* drawing = backend()) {
    drawing->beginCapture(state_.surfaceWidth, state_.surfaceHeight);
    engine::Director::get().redraw();
    drawn = drawing->endCapture(rgba);
    takeFinishedFrame();  // drawn into the capture, not the window
  }
  if (!drawn) {
    std::fprintf(stderr, "pogwump: cannot draw the game for %s\n", path.c_str());
    return false;
  }
  return writePng(path, rgba);
}

// Expects pixels of exactly surfaceWidth x surfaceHeight, four bytes each, which is why both
// callers read at that size.
bool DesktopHost::writePng(const std::string& path, const std::vector<uint8_t>& rgba) {
  if (!engine::ImageCodec::writePng(path, state_.surfaceWidth, state_.surfaceHeight, rgba.data())) {
    std::fprintf(stderr, "pogwump: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("pogwump: screenshot of frame %lu (%d x %d) written to %s\n", state_.frames, state_.surfaceWidth,
              state_.surfaceHeight, path.c_str());
  return true;
}

void DesktopHost::setFullscreen(bool on) {
  // Offscreen runs have no window, and asking for the current state again must not overwrite the
  // saved window position.
  if (!state_.window || on == state_.fullscreen) return;
  // With no window manager to ask, the window itself is made to cover the display.
  if (on && !desktop::HasWindowManager(state_.window)) {
    coverDisplay();
  } else if (!on && state_.coveringDisplay) {
    // The way back follows how full screen was entered, not a fresh look for a window manager,
    // which may have started or gone since.
    uncoverDisplay();
  } else if (SDL_SetWindowFullscreen(state_.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    std::fprintf(stderr, "pogwump: cannot switch full screen %s: %s\n", on ? "on" : "off", SDL_GetError());
    // The flag stays as it was, so the next key press tries the same switch again.
    return;
  }
  state_.fullscreen = on;
  repaint();
}

void DesktopHost::coverDisplay() {
  // Saved before anything changes, because uncoverDisplay() puts back exactly these values.
  SDL_GetWindowPosition(state_.window, &state_.windowed.x, &state_.windowed.y);
  SDL_GetWindowSize(state_.window, &state_.windowed.w, &state_.windowed.h);
  SDL_Rect display{};
  // SDL gives a negative index when it cannot tell the display; the first one is used then.
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(state_.window)), &display) != 0) return;
  SDL_SetWindowBordered(state_.window, SDL_FALSE);
  SDL_SetWindowPosition(state_.window, display.x, display.y);
  SDL_SetWindowSize(state_.window, display.w, display.h);
  state_.coveringDisplay = true;
}

void DesktopHost::uncoverDisplay() {
  SDL_SetWindowBordered(state_.window, SDL_TRUE);
  SDL_SetWindowSize(state_.window, state_.windowed.w, state_.windowed.h);
  SDL_SetWindowPosition(state_.window, state_.windowed.x, state_.windowed.y);
  state_.coveringDisplay = false;
}

// The window's picture when no frames come: the scene as it stands is the last
// frame, since nothing has moved since.
void DesktopHost::repaint() {
  // While the game animates, the next step draws the window anyway, so an extra redraw would be
  // wasted.
  if (!state_.window || engine::Director::get().isAnimating()) return;
  engine::Director::get().redraw();
  presentFinishedFrame();
}

void DesktopHost::handleKey(const SDL_Keysym& key) {
  const HostKey what = HostKeyFor(key.sym, key.mod);
  switch (what) {
    case HostKey::kBack: state_.core.backKey(); break;
    case HostKey::kMute:
    case HostKey::kPause:
      // The callback is optional; without one, the mute and pause keys do nothing.
      if (state_.module.gameKey) state_.module.gameKey(what);
      break;
    case HostKey::kScreenshot: saveScreenshot(newScreenshotPath(state_.frames)); break;
    case HostKey::kFullscreen: setFullscreen(!state_.fullscreen); break;
    case HostKey::kNone: break;
  }
}

void DesktopHost::handleEvent(const SDL_Event& event) {
  using Phase = engine::HostCore::TouchPhase;
  // The left button is touch 0; a move or release of a touch that is not down
  // (hover, or cancelled by the background) reaches nothing.
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT)
        state_.core.windowTouch(Phase::Began, 0, float(event.button.x), float(event.button.y));
      break;
    case SDL_MOUSEMOTION: state_.core.windowTouch(Phase::Moved, 0, float(event.motion.x), float(event.motion.y)); break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT)
        state_.core.windowTouch(Phase::Ended, 0, float(event.button.x), float(event.button.y));
      break;
    case SDL_KEYDOWN:
      // Held keys send repeats, which would flip full screen or mute back and forth and write a
      // row of screenshots.
      if (!event.key.repeat) handleKey(event.key.keysym);
      break;
    case SDL_WINDOWEVENT: handleWindowEvent(event.window.event); break;
    case SDL_RENDER_DEVICE_RESET:
      // Every texture is gone, as when a phone loses its GL context: the
      // module's second native init rebuilds them.
      state_.core.surfaceReady(state_.surfaceWidth, state_.surfaceHeight);
      break;
    // Only a flag: run() sees it after the event queue is drained and does the shutdown in one
    // place.
    case SDL_QUIT: state_.quit = true; break;
    default: break;
  }
}

// Works in three steps: note the new focus or visibility, pass it to the core, then repaint. The
// repaint comes last because it depends on whether the game is animating, which the lifecycle call
// can change.
void DesktopHost::handleWindowEvent(Uint8 what) {
  switch (what) {
    case SDL_WINDOWEVENT_FOCUS_LOST: state_.focused = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: state_.focused = true; break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: state_.minimized = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: state_.minimized = false; break;
    default: break;
  }
  updateLifecycle();
  switch (what) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: repaint(); break;
    default: break;
  }
}

// The core tells the application only of a change (and cancels the touch first).
void DesktopHost::updateLifecycle() {
  // Both conditions must clear before the game resumes: a window restored from minimized but still
  // without focus stays paused until the focus event arrives.
  if (!state_.focused || state_.minimized)
    state_.core.pause();
  else
    state_.core.resume();
}
