/*
 * Drives the game frame by frame: step runs posted functions, actions and schedules, then switches
 * scenes, draws and drains the autorelease pool. A scene handed to replaceScene waits as pending_
 * until that switch, so a running scene is not torn down while its own actions or callbacks are
 * still on the stack. The director holds one reference for each of running_, pending_ and a fade's
 * outgoing scene, and passes it along as a scene moves between these roles. Ending is also just a
 * request, carried out at the same switch point.
 */
#include "engine/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionManager.h"
#include "engine/internal/AutoreleasePool.h"
#include "engine/BackKeyDispatcher.h"
#include "engine/NotificationCenter.h"
#include "engine/RenderBackend.h"
#include "engine/RenderContext.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"
#include "engine/internal/MediaCaches.h"

namespace engine {

namespace {
Director* g_director = nullptr;
// Summed frame times can land a hair below the fade's length; without this slack the fade would
// last one frame more.
constexpr double kFadeTolerance = 1e-5;
}  // namespace

struct Director::Fade {
  Scene* outgoing;  // deactivated, still drawn for the first half, released at the end
  float seconds;
  Rgb color;
  double elapsed = 0;

  // A length of zero counts as complete, which also avoids dividing by zero.
  float progress() const { return seconds > 0 ? static_cast<float>(std::min(1.0, elapsed / seconds)) : 1.0f; }
};

Director& Director::get() {
  if (!g_director) g_director = new Director();
  return *g_director;
}

void Director::reset() {
  // The pointer is cleared only after the delete: cleared first, a get() from a node being
  // destroyed would create a second director.
  delete g_director;
  g_director = nullptr;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      touches_(std::make_unique<TouchDispatcher>()),
      backKeys_(std::make_unique<BackKeyDispatcher>()),
      notifications_(std::make_unique<NotificationCenter>()) {
  // The first purge step of every director: the media nothing uses.
  addPurgeHook(purgeMediaCaches);
}

// Nodes destroyed here still reach this director through get(): the services are
// torn down only after every scene is gone.
Director::~Director() {
  if (pending_) pending_->release();
  pending_ = nullptr;
  if (fade_) finishFade();
  if (running_) dropScene(running_);
  running_ = nullptr;
  AutoreleasePool::get().drain();
  touches_->cancelAll();
  actions_->clear();
  scheduler_->clear();
}

// --- view and window ----------------------------------------------------------------

void Director::createView(int widthPx, int heightPx) {
  hasView_ = true;
  setFrameSize(widthPx, heightPx);
}

void Director::setFrameSize(int widthPx, int heightPx) {
  widthPx_ = widthPx;
  heightPx_ = heightPx;
}

Size Director::getWinSize() const {
  return Size(widthPx_ / getContentScaleFactor(), heightPx_ / getContentScaleFactor());
}

Size Director::getWinSizeInPixels() const {
  return Size(static_cast<float>(widthPx_), static_cast<float>(heightPx_));
}

// --- scenes -------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (running_) {
    replaceScene(scene);
    return;
  }
  scene->retain();
  running_ = scene;
  scene->onActivate();
}

void Director::replaceScene(Scene* scene) { replaceScene(scene, 0); }

void Director::replaceScene(Scene* scene, float fadeSeconds, Rgb fadeColor) {
  if (!scene || ended_) return;
  // Retained before the older pending scene is released, so passing the same scene twice cannot
  // destroy it in between.
  scene->retain();
  if (pending_) pending_->release();
  pending_ = scene;
  pendingFade_ = fadeSeconds;
  pendingColor_ = fadeColor;
}

void Director::end() { endRequested_ = true; }

void Director::endWithFailure(const std::string& why) {
  // The first reason is kept; later failures don't overwrite it.
  if (failure_.empty()) failure_ = why.empty() ? "the game could not go on" : why;
  end();
}

void Director::dropScene(Scene* scene) {
  if (scene->isRunning()) scene->onDeactivate();
  scene->cleanup();
  scene->release();
}

void Director::switchScenes(float dt) {
  if (fade_) {
    // The fade advances before a pending scene starts, so a new fade is first drawn at progress 0,
    // showing the outgoing scene unshaded.
    fade_->elapsed += dt;
    if (fade_->elapsed >= fade_->seconds - kFadeTolerance) finishFade();
  }
  if (endRequested_) {
    if (pending_) pending_->release();
    pending_ = nullptr;
    if (fade_) finishFade();
    if (running_) dropScene(running_);
    running_ = nullptr;
    ended_ = true;
    return;
  }
  if (pending_) startPending();
}

void Director::startPending() {
  Scene* incoming = pending_;
  pending_ = nullptr;
  // A fade still under way is cut short, since there is room for one outgoing scene and the older
  // one must get its cleanup and release.
  if (fade_) finishFade();
  Scene* outgoing = running_;
  running_ = incoming;  // takes over the reference replaceScene took
  if (outgoing == incoming) {
    // The scene already runs and now has two references, one from before and one from
    // replaceScene; the extra one goes back, without a restart or a fade.
    incoming->release();
    return;
  }
  if (outgoing && pendingFade_ > 0) {
    if (outgoing->isRunning()) outgoing->onDeactivate();
    incoming->onActivate();
    fade_ = std::make_unique<Fade>(Fade{outgoing, pendingFade_, pendingColor_});
    return;
  }
  if (outgoing) dropScene(outgoing);
  incoming->onActivate();
}

void Director::finishFade() {
  // Moved out first, so fade_ is already null while the scene's cleanup runs. The scene was
  // deactivated when the fade began, so dropScene skips that step.
  std::unique_ptr<Fade> fade = std::move(fade_);
  dropScene(fade->outgoing);
}

// --- frames -------------------------------------------------------------------------

void Director::step(float dt) {
  if (!animating_ || ended_) return;
  ++frames_;
  runPosts();
  actions_->update(dt);
  scheduler_->runPerFrame(dt);
  scheduler_->runIntervals(dt);
  switchScenes(dt);
  draw();
  AutoreleasePool::get().drain();
}

void Director::redraw() {
  if (!ended_) draw();
}

void Director::postToMain(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(postsMutex_);
  posts_.push_back(std::move(fn));
}

void Director::runPosts() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(postsMutex_);
    // Swapping under the lock and calling after it lets a function post another without deadlock;
    // that one runs in the next frame.
    batch.swap(posts_);
  }
  for (auto& fn : batch) fn();
}

void Director::draw() {
  if (!backend_) return;
  backend_->beginFrame(widthPx_, heightPx_);
  RenderContext ctx(*backend_);
  Scene* shown = running_;
  float shade = 0;  // alpha of the fade quad, 0..1
  if (fade_) {
    const float p = fade_->progress();
    // The first half darkens the outgoing scene, the second uncovers the running one. At progress
    // 0.25 and at 0.75 the shade is 0.5, an alpha of 128; at 0.5 it is full, which hides the
    // change of scene.
    if (p < 0.5f) {
      shown = fade_->outgoing;
      shade = p * 2;
    } else {
      shade = (1 - p) * 2;
    }
  }
  if (shown) shown->visit(ctx);
  if (fade_) {
    const Rgba color(fade_->color, static_cast<uint8_t>(std::lround(shade * 255)));
    const float w = static_cast<float>(widthPx_), h = static_cast<float>(heightPx_);
    const Vertex quad[4] = {{{0, 0}, {0, 1}, color}, {{w, 0}, {1, 1}, color},
                            {{w, h}, {1, 0}, color}, {{0, h}, {0, 0}, color}};
    backend_->quad(kNoTexture, quad, nullptr);
  }
  backend_->endFrame();
}

// --- caches -------------------------------------------------------------------------

int Director::addPurgeHook(std::function<void()> fn) {
  const int handle = nextPurgeHandle_++;
  purgeHooks_.push_back({handle, std::move(fn)});
  return handle;
}

void Director::removePurgeHook(int handle) {
  purgeHooks_.erase(std::remove_if(purgeHooks_.begin(), purgeHooks_.end(),
                                   [&](const PurgeHook& h) { return h.handle == handle; }),
                    purgeHooks_.end());
}

void Director::purgeCaches() {
  // Works on a copy, so a hook may add or remove hooks; one removed during the pass is still
  // called in it.
  const std::vector<PurgeHook> hooks = purgeHooks_;
  for (const PurgeHook& h : hooks) h.fn();
}

}  // namespace engine
