#pragma once
// What the Java host's calls mean to the module, without JNI: a translator onto
// the host core (engine/HostCore.h), which owns the rules. The renderer's surface
// starts the module (or rebuilds a lost GL context), each drawn frame is one
// director step with the time since the last one (System.nanoTime), touches come
// in view pixels from the top-left, and pause / resume are the application's
// background / foreground. All calls come from the GL thread, the module's main
// thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/HostCore.h"

namespace engine {
class RenderBackend;
}

class AndroidHost {
 public:
  using TouchPhase = engine::HostCore::TouchPhase;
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
  void touch(TouchPhase phase, int id, float x, float y) { core_.windowTouch(phase, id, x, y); }
  // False when no receiver took the key (nothing in the game handles it now).
  bool backKey() { return core_.backKey(); }
  void pause() { core_.pause(); }
  void resume() { core_.resume(); }
  void shutdown();

 private:
  RendererFactory makeRenderer_;
  std::unique_ptr<engine::RenderBackend> renderer_;
  engine::HostCore core_;
};
