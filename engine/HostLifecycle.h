#pragma once
// The lifecycle rules every host shares, whatever its events look like: the
// application goes to the background once per change (a repeated pause changes
// nothing), every touch in flight is cancelled on the way there, and the first
// frame after coming back has dt 0 (time spent away is not frame time). A host
// translates its own events into these calls: HeadlessHost (tests, --headless),
// the desktop's and the Android host. A lost GL context is rebuilt by the module's
// second native init, which every host calls the same way.
namespace engine {

class HostLifecycle {
 public:
  // False when the application already was in the background (nothing happens).
  bool toBackground();
  // False when it was not in the background.
  bool toForeground();
  bool inBackground() const { return background_; }

  // True once after coming back: the host's next frame gets dt 0.
  bool takeClockRestart();

  // A window coordinate measured down from the top, as engine y (up from the bottom).
  static float flipY(float yDown, float windowHeight) { return windowHeight - yDown; }

 private:
  bool background_ = false;
  bool clockRestart_ = false;
};

}  // namespace engine
