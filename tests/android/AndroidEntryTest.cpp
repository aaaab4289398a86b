// The renderer's native methods as the Java host calls them: by their JNI names,
// with a real JVM's environment, on the whole module.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "globals/Globals.h"
#include "app/NativeEntry.h"
#include "engine/Application.h"
#include "engine/BackKeyDispatcher.h"
#include "engine/BackKeyReceiver.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Object.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/TouchReceiver.h"
#include "engine/jni/JniBridge.h"
#include "platform/android/AndroidEntry.h"
#include "support/Harness.h"
#include "support/TempDir.h"
#include "support/TestJvm.h"
#ifdef TEST_RENDERER_JNI_HEADER
// javac's declarations of PogwumpRenderer's natives: a mismatch with
// AndroidEntry.h does not compile.
#include TEST_RENDERER_JNI_HEADER
#endif

namespace {

// Drives the renderer's native methods in the order a Java host would, then checks the engine's
// state, the recorded frames and the save file. The fixture starts a JVM, resets the host and
// builds a harness, and its small wrappers hide the JNI arguments. Time is simulated: render()
// moves a nanosecond clock by one frame and passes it in, so elapsed times are exact and a long
// absence costs no waiting. The receivers and the frame probe live on a test's stack and hook into
// the engine's dispatchers and scheduler, so they must be unhooked before they go.
constexpr int kWidth = 600;
constexpr int kHeight = 800;
// One frame at 60 Hz: 1,000,000,000 / 60, rounded, which the engine should report as a dt of about
// 1/60 s.
constexpr long long kFrameNanos = 16'666'667;

bool fileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// Every touch phase the engine delivered, in engine coordinates.
struct TouchLog : engine::TouchReceiver {
  struct Entry {
    char phase;
    int id;
    float x, y;
  };
  bool onTouchBegan(engine::Touch* t) override { return add('b', t); }
  void onTouchMoved(engine::Touch* t) override { add('m', t); }
  void onTouchEnded(engine::Touch* t) override { add('e', t); }
  void onTouchCancelled(engine::Touch* t) override { add('c', t); }
  bool add(char phase, engine::Touch* t) {
    // Copies the values, so an entry stays readable whatever happens to the touch object after
    // delivery.
    entries.push_back({phase, t->getId(), t->getLocation().x, t->getLocation().y});
    return true;
  }
  std::vector<Entry> entries;
};

struct BackKeyCount : engine::BackKeyReceiver {
  void onBackKey() override { ++presses; }
  int presses = 0;
};

// The dt of every frame that ran.
struct FrameProbe : engine::Object {
  FrameProbe() {
    engine::Director::get().getScheduler().schedule(this, "probe", [this](float dt) { dts.push_back(dt); });
  }
  // The scheduled lambda holds this, so it must be removed before the probe goes or a later frame
  // would write into a dead object.
  ~FrameProbe() override { engine::Director::get().getScheduler().unscheduleAll(this); }
  std::vector<float> dts;
};

// A test starts with no surface: it has to call init() itself, which lets some of them check what
// happens before that.
class AndroidEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::startJvm(TEST_HELPER_CLASSES)) return;
    // After a shutdown the host ignores a new init, so without this reset a test could not boot
    // the module once an earlier one had ended.
    ResetAndroidHost();
    env_ = testsupport::jvmEnv();
    testsupport::HarnessConfig config;
    config.resourceRoot = POGWUMP_GENERATED_ASSET_ROOT;
    config.recordFrames = true;
    harness_ = std::make_unique<testsupport::Harness>(config);
    engine::FileUtils::instance().setResourceRoots({POGWUMP_SOURCE_ROOT, POGWUMP_GENERATED_ASSET_ROOT});
    // System.loadLibrary runs JNI_OnLoad before any native method.
    ASSERT_EQ(JNI_OnLoad(engine::jni::javaVM(), nullptr), 0x00010004);
  }
  void TearDown() override {
    // Shutdown comes first, so the application ends while the harness it ran on still exists. It
    // also runs after a test that has already shut down, so a repeated shutdown must be harmless.
    POGWUMP_JNI_RENDERER(nativeShutdown)(env_, nullptr);
    harness_.reset();
  }

  void init() { POGWUMP_JNI_RENDERER(nativeInit)(env_, nullptr, kWidth, kHeight); }
  // Advances the clock before the call, so successive frames are one frame time apart. The result
  // is the host's signal: false means finish.
  bool render() {
    now_ += kFrameNanos;
    return POGWUMP_JNI_RENDERER(nativeRender)(env_, nullptr, now_) == JNI_TRUE;
  }
  void renderFrames(int n) {
    for (int i = 0; i < n; ++i) render();
  }
  void pause() { POGWUMP_JNI_RENDERER(nativeOnPause)(env_, nullptr); }
  void resume() { POGWUMP_JNI_RENDERER(nativeOnResume)(env_, nullptr); }
  // Valid for tests that keep the harness's folder; the one that sets its own paths looks in that
  // folder instead.
  std::string saveFile() const { return harness_->writableDir() + "pogwump.dat"; }

  JNIEnv* env_ = nullptr;
  std::unique_ptr<testsupport::Harness> harness_;
  // Starts at 5 s. A test simulates time away from the game by adding to it between frames.
  long long now_ = 5'000'000'000;
};

TEST_F(AndroidEntryTest, CallsBeforeTheSurfaceExistsDoNothingThenInitBootsTheModule) {
  // True although there is nothing to draw: a false here would tell the host to finish before the
  // surface arrives.
  EXPECT_TRUE(render());
  pause();
  POGWUMP_JNI_RENDERER(nativeTouchesBegin)(env_, nullptr, 0, 1, 1);
  POGWUMP_JNI_RENDERER(nativeKeyBack)(env_, nullptr);
  EXPECT_EQ(engine::Application::getInstance(), nullptr);
  EXPECT_FALSE(engine::Director::get().hasView());

  init();
  engine::Director& director = engine::Director::get();
  ASSERT_TRUE(director.hasView());
  EXPECT_EQ(director.getWinSizeInPixels(), engine::Size(kWidth, kHeight));
  ASSERT_NE(engine::Application::getInstance(), nullptr);
  EXPECT_TRUE(engine::Application::getInstance()->isLaunched());
  EXPECT_TRUE(director.isAnimating());  // the early pause was not remembered
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(render());
  EXPECT_NE(director.getRunningScene(), nullptr);
  EXPECT_GE(harness_->frames().frameCount(), 3u);
}

TEST_F(AndroidEntryTest, PathsFromJavaChooseWhereTheModuleReadsAndSaves) {
  testsupport::TempDir files;
  std::string filesDir = files.path();
  while (!filesDir.empty() && filesDir.back() == '/') filesDir.pop_back();  // as File.getPath() gives it
  jstring root = env_->NewStringUTF(POGWUMP_GENERATED_ASSET_ROOT);
  jstring writable = env_->NewStringUTF(filesDir.c_str());
  POGWUMP_JNI_RENDERER(nativeSetPaths)(env_, nullptr, root, writable);
  // The native was called from C++ and not from Java, so no return to Java frees these references.
  // The checks below also run after the strings are released.
  env_->DeleteLocalRef(root);
  env_->DeleteLocalRef(writable);
  engine::FileUtils& fileUtils = engine::FileUtils::instance();
  // The one folder from Java replaces both roots given in the set-up, and a trailing slash is
  // added to each path.
  EXPECT_EQ(fileUtils.resourceRoots(), std::vector<std::string>{std::string(POGWUMP_GENERATED_ASSET_ROOT) + "/"});
  EXPECT_EQ(fileUtils.writablePath(), filesDir + "/");

  init();
  renderFrames(2);
  EXPECT_NE(engine::Director::get().getRunningScene(), nullptr);
  // A pause does not save while this flag is false, so the file check below would mean nothing
  // without it.
  ASSERT_TRUE(g_bSafeToSaveData);
  pause();
  EXPECT_TRUE(fileExists(filesDir + "/pogwump.dat"));
}

TEST_F(AndroidEntryTest, ASecondInitRebuildsTheLostContextWithoutASecondApplication) {
  init();
  renderFrames(2);
  engine::Application* app = engine::Application::getInstance();
  engine::Scene* scene = engine::Director::get().getRunningScene();
  // Shows that the first init restored nothing, so the 5 steps counted below come from the second
  // one.
  ASSERT_TRUE(harness_->frames().restoreSteps().empty());

  POGWUMP_JNI_RENDERER(nativeInit)(env_, nullptr, kWidth, kHeight);
  EXPECT_EQ(engine::Application::getInstance(), app);
  // The same scene object is still running: a new context must not restart the game.
  EXPECT_EQ(engine::Director::get().getRunningScene(), scene);
  EXPECT_EQ(harness_->frames().restoreSteps().size(), 5u);
  EXPECT_TRUE(render());
}

TEST_F(AndroidEntryTest, TouchesReachTheEngineByPointerIdWithYFlipped) {
  init();
  render();
  TouchLog log;
  engine::TouchDispatcher& touches = engine::Director::get().getTouchDispatcher();
  touches.addReceiver(&log, -1000, true);  // before every widget of the module

  // Java counts y from the top and the engine from the bottom, so y becomes 800 - y: 0 arrives as
  // 800, 700 as 100, 650 as 150 and 800 as 0. x is unchanged.
  POGWUMP_JNI_RENDERER(nativeTouchesBegin)(env_, nullptr, 0, 10, 0);
  POGWUMP_JNI_RENDERER(nativeTouchesBegin)(env_, nullptr, 1, 300, 700);
  POGWUMP_JNI_RENDERER(nativeTouchesMove)(env_, nullptr, 1, 320, 650);
  POGWUMP_JNI_RENDERER(nativeTouchesEnd)(env_, nullptr, 1, 320, 800);
  // Pointer 0 is cancelled after pointer 1 has come and gone, so the two fingers must be tracked
  // by ID and not by the latest touch.
  POGWUMP_JNI_RENDERER(nativeTouchesCancel)(env_, nullptr, 0, 10, 0);
  // Removed before the checks, since a failing ASSERT leaves the function and would otherwise
  // leave the dispatcher with a pointer to a dead log.
  touches.removeReceiver(&log);

  const struct {
    char phase;
    int id;
    float x, y;
  } want[] = {{'b', 0, 10, 800}, {'b', 1, 300, 100}, {'m', 1, 320, 150}, {'e', 1, 320, 0}, {'c', 0, 10, 800}};
  // The loop below indexes entries by the expected count, so a different size has to stop the test
  // here.
  ASSERT_EQ(log.entries.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(log.entries[i].phase, want[i].phase) << i;
    EXPECT_EQ(log.entries[i].id, want[i].id) << i;
    EXPECT_FLOAT_EQ(log.entries[i].x, want[i].x) << i;
    EXPECT_FLOAT_EQ(log.entries[i].y, want[i].y) << i;
  }
}

TEST_F(AndroidEntryTest, BackKeyGoesToTheBackKeyDispatcherAndSaysWhetherItWasTaken) {
  init();
  render();
  BackKeyCount receiver;
  engine::BackKeyDispatcher& keys = engine::Director::get().getBackKeyDispatcher();
  keys.addReceiver(&receiver);
  EXPECT_EQ(POGWUMP_JNI_RENDERER(nativeKeyBack)(env_, nullptr), JNI_TRUE);
  keys.removeReceiver(&receiver);
  EXPECT_EQ(receiver.presses, 1);

  while (keys.current()) keys.removeReceiver(keys.current());  // nothing in the game wants it
  // With no receiver left the answer is false, which tells the host that the game did not use the
  // key.
  EXPECT_EQ(POGWUMP_JNI_RENDERER(nativeKeyBack)(env_, nullptr), JNI_FALSE);
}

TEST_F(AndroidEntryTest, PauseStopsTheFramesAndSavesOnlyOnceStartUpLoadedTheSave) {
  init();
  render();
  engine::Director& director = engine::Director::get();
  // Any earlier save is deleted, so a file found later must have been written by the pause under
  // test.
  std::remove(saveFile().c_str());
  g_bSafeToSaveData = false;  // as while the start-up load is still pending
  TouchLog log;
  director.getTouchDispatcher().addReceiver(&log, -1000, true);
  // This finger is never lifted, so the pause has to end its touch.
  POGWUMP_JNI_RENDERER(nativeTouchesBegin)(env_, nullptr, 4, 5, 5);
  pause();
  EXPECT_FALSE(director.isAnimating());
  EXPECT_FALSE(fileExists(saveFile()));
  // One began and one cancelled entry: the pause adds exactly one event for the finger.
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries.back().phase, 'c');  // the finger in flight is cancelled
  director.getTouchDispatcher().removeReceiver(&log);
  resume();
  EXPECT_TRUE(director.isAnimating());

  g_bSafeToSaveData = true;
  pause();
  EXPECT_FALSE(director.isAnimating());
  EXPECT_TRUE(fileExists(saveFile()));
  // Deleted again so that a second save by the repeated pause would show up as a new file.
  std::remove(saveFile().c_str());
  pause();  // already in the background: nothing happens twice
  EXPECT_FALSE(fileExists(saveFile()));
  resume();
  EXPECT_TRUE(director.isAnimating());
}

TEST_F(AndroidEntryTest, NoFrameRunsInTheBackgroundAndTheFirstAfterResumeHasNoElapsedTime) {
  init();
  render();
  // Created after the first frame, so that frame's dt is not among the recorded values.
  FrameProbe probe;
  render();
  render();
  pause();
  // Answers true so the host carries on, but the scheduler does not run and the probe gets no
  // value.
  EXPECT_TRUE(render());  // the GL thread may still draw once
  now_ += 30'000'000'000;  // half a minute away
  resume();
  render();
  render();
  // Five renders follow the probe: two before the pause, one during it and two after the resume.
  // The paused one adds nothing, which leaves four.
  ASSERT_EQ(probe.dts.size(), 4u);
  EXPECT_NEAR(probe.dts[0], 1.0f / 60, 1e-4);
  EXPECT_NEAR(probe.dts[1], 1.0f / 60, 1e-4);
  // Exactly 0 and not about 30: the time away is dropped, so timers and animations do not leap
  // forward. The next frame is back to a normal step.
  EXPECT_EQ(probe.dts[2], 0.0f);
  EXPECT_NEAR(probe.dts[3], 1.0f / 60, 1e-4);
}

TEST_F(AndroidEntryTest, AnEndedDirectorTellsTheHostToFinish) {
  init();
  EXPECT_TRUE(render());
  engine::Director::get().end();
  EXPECT_FALSE(render());
  // Asked again, the answer stays false, so a host that draws once more is still told to finish.
  EXPECT_FALSE(render());
}

TEST_F(AndroidEntryTest, ShutdownEndsTheApplicationAndLaterCallsDoNothing) {
  init();
  renderFrames(3);
  POGWUMP_JNI_RENDERER(nativeShutdown)(env_, nullptr);
  EXPECT_EQ(engine::Application::getInstance(), nullptr);
  // Before the first init a frame answers true; after a shutdown it answers false, so the host can
  // tell waiting from finished.
  EXPECT_FALSE(render());
  POGWUMP_JNI_RENDERER(nativeTouchesBegin)(env_, nullptr, 0, 1, 1);
  POGWUMP_JNI_RENDERER(nativeKeyBack)(env_, nullptr);
  pause();
  resume();
  // A shutdown is final for this host: a late surface callback must not boot a second application.
  init();
  EXPECT_EQ(engine::Application::getInstance(), nullptr);
  POGWUMP_JNI_RENDERER(nativeShutdown)(env_, nullptr);
}

}  // namespace
