#pragma once
// The rules every host follows, whatever its platform's events look like. A host
// (the Android activity's natives, the desktop window, the web page, the headless
// driver of the tests) owns one HostCore and only translates its events into
// these calls; the core decides what they mean for the engine and the module:
//
// - The first surfaceReady starts the module through its native init; a later
//   one means the drawing context was lost, and native init runs again to rebuild
//   it. Rebuilding is not frame time: the next timed frame has dt 0.
// - pause / resume reach the application once per change: a repeated pause or a
//   resume while in the foreground does nothing, and so does either before the
//   module has a surface (the director has no view yet: an early pause is not
//   remembered). Pausing cancels
//   every touch in flight before the application hears of it. The first frame
//   after resuming has dt 0, whatever dt the host hands over, and the frame clock
//   starts again from there: the time away is not play.
// - Touches from a window come in pixels with the origin at the top-left and are
//   flipped to the engine's bottom-left origin with the module's surface height.
// - After shutdown every call is ignored and frames report the module ended.
//
// Every call comes from the module's main thread.
#include <functional>
#include <utility>

#include "engine/FrameClock.h"
#include "engine/Types.h"

namespace engine {

class HostCore {
 public:
  enum class TouchPhase { Began, Moved, Ended, Cancelled };

  // The module's entry points; either may be empty (a test's own engine setup).
  struct Module {
    std::function<void(int widthPx, int heightPx)> nativeInit;
    std::function<void()> shutdown;
  };

  HostCore() = default;
  explicit HostCore(Module module) : module_(std::move(module)) {}
  // Before the first surfaceReady.
  void setModule(Module module) { module_ = std::move(module); }

  // The platform's drawing surface exists, `widthPx` x `heightPx`.
  void surfaceReady(int widthPx, int heightPx);
  // Ends the module once, if it was started.
  void shutdown();
  bool started() const { return started_; }
  bool shutDown() const { return shutDown_; }

  // The dt of a frame at `nowSeconds` (any monotonic clock): 0 while the
  // director's animation is stopped and on the first frame after a restart,
  // otherwise the time since the previous frame up to FrameClock::kMaxDt.
  float nextDt(double nowSeconds);
  // One director step of `dt` (0 for the first frame after resume); false once
  // the module has ended (the director was ended or the module shut down): the
  // host leaves its loop.
  bool step(float dt);
  // The dt the last step ran with.
  float lastDt() const { return lastDt_; }
  // A frame at a timestamp: step(nextDt(nowSeconds)).
  bool frameAt(double nowSeconds) { return step(nextDt(nowSeconds)); }
  // False until the first timed frame after a restart.
  bool clockRunning() const { return clock_.running(); }

  // A touch in engine coordinates (origin bottom-left, y up).
  void touch(TouchPhase phase, int id, Vec2 where);
  // A touch in window pixels (origin top-left, y down).
  void windowTouch(TouchPhase phase, int id, float xPx, float yPx);
  // False when no receiver took the key.
  bool backKey();

  void pause();
  void resume();
  bool inBackground() const { return background_; }

 private:
  bool hasSurface() const;

  Module module_;
  FrameClock clock_;
  bool started_ = false;
  bool shutDown_ = false;
  bool background_ = false;
  bool resumed_ = false;  // no frame has run since resume
  float lastDt_ = 0;
};

}  // namespace engine
