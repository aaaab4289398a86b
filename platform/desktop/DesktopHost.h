#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/HostCore.h"
#include "platform/desktop/DesktopKeyMap.h"
#include "platform/desktop/DesktopOptions.h"
#include "platform/desktop/FramePacer.h"
#include "platform/desktop/PresentLog.h"
#include "platform/desktop/GlesSurface.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/SdlRenderer.h"

// The desktop stand-in for the phone's activity: it owns the window (or, for a
// screenshot, an offscreen surface drawn by SDL's software renderer), installs
// the SDL renderer and the mixer in the engine, hands the module the surface size
// through the host core (engine/HostCore.h, which owns the lifecycle rules), and
// turns SDL events into the core's calls: the left mouse button is touch 0, Escape / Backspace are the back key,
// losing focus or minimising sends the app to the background, closing the window
// shuts the module down. Desktop keys (DesktopKeyMap.h): M and P / Space go to
// the module, F12 saves a screenshot into the data folder, F11 / Alt+Enter toggle
// full screen (the picture stays letterboxed). While the app is in the background
// the window is still repainted with the last frame when it is uncovered or resized. Frames run at the director's animation interval with
// the real elapsed time (fixed steps in screenshot mode).
class DesktopHost {
 public:
  // The module's entry points as the host drives them.
  struct Module {
    // Surface size in pixels. The first call starts the module; a later call
    // means the drawing context was lost and is rebuilt.
    std::function<void(int widthPx, int heightPx)> nativeInit;
    // Ends the module (the application object's destruction).
    std::function<void()> shutdown;
    // The game's keys (mute, pause), between frames.
    std::function<void(HostKey)> gameKey;
  };

  // Exit status when no window can be opened (no display): callers may fall
  // back to --screenshot.
  static constexpr int kExitNoDisplay = 3;

  // open() then run(), with the failure reported on stderr: the whole desktop
  // program once its options are parsed.
  static int play(const DesktopOptions& options, const Module& module);

  explicit DesktopHost(const DesktopOptions& options);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Window or offscreen surface, renderer and sound; installs them in the engine.
  // False with the reason in `error`.
  bool open(std::string& error);

  // Native init, frames until the window closes, the director ends or the frame
  // limit is reached, the screenshot if one was asked for, then the module's
  // shutdown. Returns the process exit status.
  int run(const Module& module);
  // What run() does first: keeps the module and runs its native init. A caller
  // that drives frames itself (handleEvent, frame) starts with this.
  void start(const Module& module);

  // Translation of one SDL event into touch, key and lifecycle calls on the core.
  void handleEvent(const SDL_Event& event);
  // One frame of `dt` seconds: the director's step, then presenting what it drew.
  void frame(float dt);
  // Writes what the last frame drew as PNG.
  bool writeScreenshot(const std::string& path);
  // Draws the game as it stands into a PNG at the surface size, whatever the
  // window's size (F12).
  bool saveScreenshot(const std::string& path);
  // Full screen on the window's display (the desktop's resolution) or back.
  void setFullscreen(bool on);
  bool fullscreen() const { return state_.fullscreen; }
  SDL_Window* window() const { return state_.window; }

  const DesktopOptions& options() const { return options_; }
  int surfaceWidth() const { return state_.surfaceWidth; }
  int surfaceHeight() const { return state_.surfaceHeight; }
  bool quitRequested() const { return state_.quit; }
  bool inBackground() const { return state_.core.inBackground(); }
  // The backend drawing now: one of these two is null.
  SdlRenderer* renderer() const { return state_.renderer.get(); }
  GlesRenderer* glesRenderer() const { return state_.gles ? state_.gles->renderer() : nullptr; }
  MixerAudio& audio() { return state_.audio; }
  unsigned long framesRun() const { return state_.frames; }

 private:
  struct State {
    SDL_Window* window = nullptr;
    SDL_Surface* offscreen = nullptr;  // screenshot mode draws here
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<GlesSurface> gles;  // with --renderer gles, instead of the three above
    MixerAudio audio;
    bool sdlStarted = false;
    int surfaceWidth = 0, surfaceHeight = 0;

    Module module;
    engine::HostCore core;  // the lifecycle rules; this class translates SDL's events
    bool focused = true;
    bool minimized = false;
    bool quit = false;
    bool fullscreen = false;
    bool coveringDisplay = false;  // full screen made by hand, for want of a window manager
    SDL_Rect windowed{};           // where the window was before that

    FramePacer pacer{1.0 / 60};
    unsigned long frames = 0;
    std::unique_ptr<PresentLog> presentLog;  // with --frame-log
  };

  bool startVideo(std::string& error);
  bool openWindow(std::string& error);
  bool openOffscreen(std::string& error);
  bool openGles(std::string& error);
  engine::RenderBackend* backend() const;
  bool takeFinishedFrame();
  void presentFinishedFrame();
  void fitWindowToDisplay();
  void coverDisplay();
  void uncoverDisplay();
  void updateLifecycle();
  void pollEvents();
  void handleKey(const SDL_Keysym& key);
  void handleWindowEvent(Uint8 what);
  void repaint();
  bool writePng(const std::string& path, const std::vector<uint8_t>& rgba);
  float nextDt();
  void waitForNextFrame();
  void close();

  DesktopOptions options_;
  State state_;
};
