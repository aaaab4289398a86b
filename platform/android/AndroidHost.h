#pragma once
// What the Java host's calls mean to the module, without JNI: the renderer's
// surface starts the module (or rebuilds a lost GL context), each drawn frame is
// one director step with the real elapsed time, touches are flipped from the
// view's top-left origin to the engine's bottom-left, and pause / resume are the
// application's background / foreground. All calls come from the GL thread, the
// module's main thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/HostLifecycle.h"
#include "platform/android/FrameClock.h"

namespace engine {
class RenderBackend;
}

class AndroidHost {
 public:
  enum class TouchPhase { Began, Moved, Ended, Cancelled };
  // Makes the backend that draws into the Java side's GL context: called once, at
  // the first surface; the backend lives until shutdown, a new context only
  // rebuilds it. Without one the host installs nothing (the tests install theirs).
  using RendererFactory = std::function<std::unique_ptr<engine::RenderBackend>()>;

  explicit AndroidHost(RendererFactory makeRenderer = {});
  ~AndroidHost();
  AndroidHost(const AndroidHost&) = delete;
  AndroidHost& operator=(const AndroidHost&) = delete;
  AndroidHost& operator=(AndroidHost&&) = default;
  // Back to the state of a new process, the factory kept.
  void reset();

  // Where the module reads its files (a folder holding "assets/") and writes its
  // own (the app's files folder). Before the first surfaceReady. The platform's
  // trusted certificates are gathered into the files folder for the HTTP client.
  void setPaths(const std::string& resourceRoot, const std::string& writableDir);
  // The first call starts the module with the surface size; later calls mean the
  // GL context was recreated. Ignored once the module was shut down.
  void surfaceReady(int widthPx, int heightPx);
  // One frame at the given System.nanoTime(); false once the module has ended (the
  // director was ended or the module shut down): the activity should finish.
  bool frame(long long nowNanos);
  // View coordinates in pixels, origin at the top-left.
  void touch(TouchPhase phase, int id, float x, float y);
  // False when no receiver took the key (nothing in the game handles it now).
  bool backKey();
  // Each goes to the application once per change; touches in flight are cancelled.
  void pause();
  void resume();
  void shutdown();

 private:
  bool running() const { return started_ && !shutDown_; }

  RendererFactory makeRenderer_;
  std::unique_ptr<engine::RenderBackend> renderer_;
  FrameClock clock_;
  bool started_ = false;
  bool shutDown_ = false;
  engine::HostLifecycle lifecycle_;
};
