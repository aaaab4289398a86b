/*
 * Sets up an engine session for a test, forwards frames and input to a headless host, and takes
 * the session down again. Construction resets the engine, then points files and sound at the
 * test's own folders and recorder; boot() is a separate step, so a test can also run scenes
 * without the application. Design coordinates are converted to engine coordinates before they
 * reach the host.
 */
#include "support/Harness.h"

#include "app/NativeEntry.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/ProcessState.h"
#include "engine/Scene.h"
#if POGWUMP_TEST_JVM
#include "engine/jni/JniBridge.h"
#endif
#include "zidoda/CMobFile.h"
#include "zidoda/MobLayout.h"

namespace testsupport {

namespace {

// The engine as a fresh process has it (no director, empty caches), before the
// chosen renderer is installed.
engine::RenderBackend* freshEngine(engine::RenderBackend* renderer) {
  engine::resetEngineObjects();
  return renderer;
}

// The framework fills its data folders on first use and keeps them, as once per
// process; forgotten, they follow the writable path of the next session, so a
// later Harness in the same test case saves into its own folder, not into the
// removed folder of an earlier one.
void forgetDataFolders() {
  // An empty first character marks the path as not filled in yet.
  CMobFile::GetDownloadContentPath()[0] = '\0';
  CMobFile::GetDocPath()[0] = '\0';
}

// Checks a node before its children and returns the first match; a null node gives null, which
// covers having no running scene.
engine::Node* findUnder(engine::Node* node, const std::function<bool(engine::Node*)>& pred) {
  if (!node) return nullptr;
  if (pred(node)) return node;
  for (engine::Node* child : node->getChildren()) {
    if (engine::Node* hit = findUnder(child, pred)) return hit;
  }
  return nullptr;
}

}  // namespace

Harness::Harness(HarnessConfig config)
    : config_(std::move(config)),
      host_(freshEngine(config_.recordFrames ? static_cast<engine::RenderBackend*>(&recording_)
                                             : static_cast<engine::RenderBackend*>(&null_))) {
  resourceRoot_ = config_.resourceRoot;
  if (resourceRoot_.empty()) {
    resourceDir_ = std::make_unique<TempDir>();
    resourceRoot_ = resourceDir_->path();
  }
  writableDir_ = config_.writableDir;
  if (writableDir_.empty()) {
    writableTemp_ = std::make_unique<TempDir>();
    writableDir_ = writableTemp_->path();
  }
  engine::FileUtils& files = engine::FileUtils::instance();
  files.setResourceRoots({resourceRoot_});
  files.setWritablePath(writableDir_);
  forgetDataFolders();
  engine::AudioEngine::instance().setBackend(&audio_);
}

Harness::~Harness() {
  host_.core().shutdown();  // only once booted
  engine::Director::reset();
  // audio_ is a member and dies with this object, so the engine must not keep pointing at it.
  engine::AudioEngine::instance().setBackend(nullptr);
}

void Harness::boot() {
#if POGWUMP_TEST_JVM
  JNI_OnLoad(engine::jni::javaVM(), nullptr);
#endif
  host_.core().setModule({PogwumpNativeInit, PogwumpNativeShutdown});
  host_.core().surfaceReady(config_.winW, config_.winH);
}

void Harness::step(float dt) { host_.step(dt); }

void Harness::advance(float seconds, float dt) { host_.advance(seconds, dt); }

// The condition is tested before the first step, so one that already holds costs no frame. The
// time may overshoot: a limit of 0.05 with dt 0.02 gives up after three steps, at 0.06.
bool Harness::runUntil(const std::function<bool()>& pred, float maxSeconds, float dt) {
  double spent = 0;
  while (!pred()) {
    if (spent >= maxSeconds) return false;
    host_.step(dt);
    spent += dt;
  }
  return true;
}

void Harness::down(int id, engine::Vec2 where) { host_.touchDown(id, where); }
void Harness::move(int id, engine::Vec2 where) { host_.touchMove(id, where); }
void Harness::up(int id, engine::Vec2 where) { host_.touchUp(id, where); }
void Harness::cancel(int id) { host_.touchCancel(id); }

engine::Vec2 Harness::designToEngine(engine::Vec2 design) {
  using namespace ZidOda;
  // With a height of 1920, a scaled y of 480 becomes 1440.
  return engine::Vec2(static_cast<float>(MobScaleCoord(design.x, g_fPosScaleX)),
                      static_cast<float>(g_nHeight - MobScaleCoord(design.y, g_fPosScaleY)));
}

void Harness::tapDesign(float x, float y) { host_.tap(designToEngine(engine::Vec2(x, y))); }

void Harness::dragDesign(engine::Vec2 from, engine::Vec2 to, int steps, float dtPerStep) {
  host_.touchDown(0, designToEngine(from));
  for (int i = 1; i <= steps; ++i) {
    // Four steps give 0.25, 0.5, 0.75 and 1, so the last move is already at the end point when the
    // finger lifts.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    host_.step(dtPerStep);
    host_.touchMove(0, designToEngine(from + (to - from) * t));
  }
  host_.touchUp(0, designToEngine(to));
}

bool Harness::back() { return host_.backKey(); }
void Harness::toBackground() { host_.toBackground(); }
void Harness::toForeground() { host_.toForeground(); }
// The same call as in boot(), made a second time with an unchanged size.
void Harness::loseContext() { host_.core().surfaceReady(config_.winW, config_.winH); }

engine::Node* Harness::find(const std::function<bool(engine::Node*)>& pred) const {
  return findUnder(engine::Director::get().getRunningScene(), pred);
}

engine::Node* Harness::findTag(int tag) const {
  return find([tag](engine::Node* node) { return node->getTag() == tag; });
}

}  // namespace testsupport
