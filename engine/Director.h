#pragma once
// The director: window, running scene, frame loop and the engine's services.
//
// One frame, step(dt), does in this order:
//   1. run what other threads posted (postToMain);
//   2. advance the running actions;
//   3. per-frame schedules, in registration order;
//   4. interval schedules;
//   5. the pending scene switch, or the fade in progress;
//   6. draw (when a render backend is set);
//   7. drain the autorelease pool.
// Nothing happens while the animation is stopped (the app is in the background).
//
// Scene switching: replaceScene only records the request; the switch happens in
// step 5. Without a fade the old scene is deactivated, cleaned up and released there.
// With a fade the old scene is deactivated and the new one activated at the start;
// the old scene is still drawn under a darkening quad for the first half, the new one
// under a lightening quad for the second half, and the old scene is released when
// the fade ends. New touches are refused while a fade runs.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

class ActionManager;
class BackKeyDispatcher;
class NotificationCenter;
class RenderBackend;
class Scene;
class Scheduler;
class TouchDispatcher;

class Director {
 public:
  // The one director; reset() tears it down (running scene included) so the next
  // get() starts afresh, as every test set-up does.
  static Director& get();
  static void reset();
  ~Director();

  // --- view and window ----------------------------------------------------------
  // The platform view: created once (by native init) with the surface size.
  void createView(int widthPx, int heightPx);
  bool hasView() const { return hasView_; }
  void setFrameSize(int widthPx, int heightPx);
  Size getWinSize() const;          // points
  Size getWinSizeInPixels() const;  // pixels
  float getContentScaleFactor() const { return 1.0f; }  // points are pixels

  void setRenderBackend(RenderBackend* backend) { backend_ = backend; }  // not owned
  RenderBackend* getRenderBackend() const { return backend_; }

  // --- scenes -------------------------------------------------------------------
  // Makes `scene` the running scene at once (no transition) and activates it.
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  void replaceScene(Scene* scene, float fadeSeconds, Rgb fadeColor = Rgb(0, 0, 0));
  Scene* getRunningScene() const { return running_; }
  bool isInTransition() const { return fade_ != nullptr; }
  // Ends the application: the running scene is released at step 5 of the next frame,
  // and isEnded() tells the host to leave its loop.
  void end();
  // The same, for a game that cannot go on: `why` is kept for the host, which
  // tells the player (the window cannot) and ends with a failing status.
  void endWithFailure(const std::string& why);
  bool isEnded() const { return ended_; }
  const std::string& failure() const { return failure_; }  // empty: a normal end

  // --- frames -------------------------------------------------------------------
  void setAnimationInterval(double seconds) { interval_ = seconds; }
  double getAnimationInterval() const { return interval_; }
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  void step(float dt);
  // Draws the running scene as it stands, with no time passing and nothing run:
  // how a host repaints its window while the animation is stopped.
  void redraw();
  unsigned long getFrameCount() const { return frames_; }
  // The only call that may come from another thread.
  void postToMain(std::function<void()> fn);

  // --- caches -------------------------------------------------------------------
  // Caches (textures, fonts, path look-ups) register how they drop unused data.
  int addPurgeHook(std::function<void()> fn);
  void removePurgeHook(int handle);
  void purgeCaches();

  // --- services -----------------------------------------------------------------
  Scheduler& getScheduler() { return *scheduler_; }
  ActionManager& getActionManager() { return *actions_; }
  TouchDispatcher& getTouchDispatcher() { return *touches_; }
  BackKeyDispatcher& getBackKeyDispatcher() { return *backKeys_; }
  NotificationCenter& getNotificationCenter() { return *notifications_; }

 private:
  struct Fade;
  struct PurgeHook {
    int handle;
    std::function<void()> fn;
  };
  Director();
  void runPosts();
  void switchScenes(float dt);
  void startPending();
  void finishFade();
  void draw();
  void dropScene(Scene* scene);

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actions_;
  std::unique_ptr<TouchDispatcher> touches_;
  std::unique_ptr<BackKeyDispatcher> backKeys_;
  std::unique_ptr<NotificationCenter> notifications_;

  RenderBackend* backend_ = nullptr;
  bool hasView_ = false;
  int widthPx_ = 768, heightPx_ = 1024;

  Scene* running_ = nullptr;
  Scene* pending_ = nullptr;
  float pendingFade_ = 0;
  Rgb pendingColor_;
  bool endRequested_ = false;
  bool ended_ = false;
  std::string failure_;
  std::unique_ptr<Fade> fade_;

  double interval_ = 1.0 / 60;
  bool animating_ = true;
  unsigned long frames_ = 0;

  std::mutex postsMutex_;
  std::vector<std::function<void()>> posts_;

  std::vector<PurgeHook> purgeHooks_;
  int nextPurgeHandle_ = 1;
};

}  // namespace engine
