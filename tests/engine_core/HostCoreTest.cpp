// The lifecycle rules every host shares, driven through the headless host the
// game tests use: one background per change with the touches in flight cancelled
// first, a frame clock that restarts after the background and a rebuilt surface,
// the window's y flip, the module's start, rebuild and shutdown.
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/Application.h"
#include "engine/Layer.h"
#include "engine/Touch.h"

using namespace engine;
using coretest::CoreTest;
using Phase = HostCore::TouchPhase;

namespace {

// One log for the application's callbacks and the touches a layer sees, so their
// order shows.
struct Log {
  std::vector<std::string> lines;
};

// Constructing one is enough to receive the host's pause and resume; these tests never call run().
// The callbacks also stop and restart the director's animation, so they change the engine as well
// as the log.
class LoggingApp : public Application {
 public:
  explicit LoggingApp(Log& log) : log_(log) {}
  bool onLaunch() override { return true; }
  void onBackground() override {
    log_.lines.push_back("background");
    Director::get().stopAnimation();
  }
  void onForeground() override {
    log_.lines.push_back("foreground");
    Director::get().startAnimation();
  }

 private:
  Log& log_;
};

class TouchLog : public Layer {
 public:
  // Set after construction because makeAutoreleased is given no arguments. note() uses it
  // unchecked, so it must be set before the first touch arrives.
  Log* log = nullptr;
  // Returning true claims the touch, which is what lets its later moved, ended or cancelled call
  // reach this layer.
  bool onTouchBegan(Touch* t) override { return note("began", t), true; }
  void onTouchMoved(Touch* t) override { note("moved", t); }
  void onTouchEnded(Touch* t) override { note("ended", t); }
  void onTouchCancelled(Touch* t) override { note("cancelled", t); }

 private:
  // Writes a line such as "began 1 10,20". The coordinates are cut to whole numbers so that the
  // tests can compare exact text.
  void note(const char* phase, Touch* t) {
    log->lines.push_back(std::string(phase) + " " + std::to_string(t->getId()) + " " +
                         std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y)));
  }
};

class HostCoreTest : public CoreTest {
 protected:
  // The layer goes into the running scene with touches enabled, so each test starts with a
  // receiver in place. It writes to the fixture's log, the same one a test hands to its
  // LoggingApp, which makes the order between touches and callbacks visible.
  void SetUp() override {
    CoreTest::SetUp();
    Scene* scene = runScene();
    auto* layer = makeAutoreleased<TouchLog>();
    layer->init();
    layer->log = &log;
    layer->setTouchEnabled(true);
    scene->addChild(layer);
  }
  // The tests enter at two levels: the host's touch calls take engine coordinates as they are,
  // while windowTouch() on the core takes window coordinates and flips them.
  HostCore& core() { return host->core(); }

  Log log;
};

// Touch 2 ends before the pause, so touch 1 alone is still in flight and gets the cancel. The log
// must show that cancel before "background", and neither the repeated calls nor the late lift of
// finger 1 may add a line.
TEST_F(HostCoreTest, ThePauseReachesTheAppOncePerChangeAfterTheTouchesInFlightAreCancelled) {
  LoggingApp app(log);
  host->touchDown(1, Vec2(10, 20));
  host->touchDown(2, Vec2(30, 40));
  host->touchUp(2, Vec2(30, 40));
  host->toBackground();
  host->toBackground();  // a repeated pause
  EXPECT_TRUE(core().inBackground());
  host->touchUp(1, Vec2(10, 20));  // the finger lifted while away: already cancelled
  host->toForeground();
  host->toForeground();
  EXPECT_FALSE(core().inBackground());

  const std::vector<std::string> want = {"began 1 10,20", "began 2 30,40", "ended 2 30,40",
                                         "cancelled 1 10,20", "background", "foreground"};
  EXPECT_EQ(log.lines, want);
}

// Without a view both calls are dropped. If the early pause were remembered, the one after
// createView would count as a repeat and log nothing; if it were delivered, the log would hold
// more than a single "background".
TEST_F(HostCoreTest, PauseAndResumeBeforeTheModuleHasASurfaceAreNotRemembered) {
  Director::reset();  // no view yet, as before the platform's first surface
  LoggingApp app(log);
  host->toBackground();
  host->toForeground();
  EXPECT_FALSE(core().inBackground());

  Director::get().createView(768, 1024);
  host->toBackground();
  EXPECT_EQ(log.lines, std::vector<std::string>{"background"});
}

// Six of the nine rows are frames. 10.0 gives 0, the next 1/60, 70.0 gives 0 after the resume,
// 72.0 is two seconds on and is held to kMaxDt, 80.0 gives 0 after the rebuild, and 80.05 gives
// 0.05.
TEST_F(HostCoreTest, TimedFramesRestartFromZeroAfterTheBackgroundAndARebuiltSurface) {
  LoggingApp app(log);
  std::vector<float> dts;
  Director::get().getRunningScene()->schedule("dt", [&](float dt) { dts.push_back(dt); });
  const struct {
    const char* what;
    double at;  // seconds; a negative time is no frame
  } script[] = {{"first frame", 10.0}, {"a 60 Hz frame", 10.0 + 1.0 / 60}, {"pause", -1},
                {"resume", -1}, {"back from the background", 70.0},
                {"a stall", 72.0}, {"surface rebuilt", -1}, {"after the rebuild", 80.0}, {"then on", 80.05}};
  for (const auto& s : script) {
    const std::string what = s.what;
    // The row's text selects the action as well as labelling failures, so renaming one of these
    // three rows would silently skip its step.
    if (what == "pause") host->toBackground();
    if (what == "resume") host->toForeground();
    if (what == "surface rebuilt") core().surfaceReady(768, 1024);
    if (s.at >= 0) {
      EXPECT_TRUE(core().frameAt(s.at)) << what;
    }
  }
  const std::vector<float> want = {0.0f, 1.0f / 60, 0.0f, FrameClock::kMaxDt, 0.0f, 0.05f};
  // Stops here on a wrong count, since the loop below indexes dts by the size of want.
  ASSERT_EQ(dts.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(dts[i], want[i], 1e-5) << i;
}

// With a view 1024 high the engine's y is 1024 minus the window's: 0 becomes 1024, 1000 becomes 24
// and 6 becomes 1018. The cancel is sent with 0,0 but reports 5,1018, the place where the touch
// was last seen.
TEST_F(HostCoreTest, WindowTouchesAreFlippedToTheEngineOrigin) {
  core().windowTouch(Phase::Began, 3, 10, 0);
  core().windowTouch(Phase::Moved, 3, 20, 1000);
  core().windowTouch(Phase::Ended, 3, 767, 1024);
  core().windowTouch(Phase::Began, 4, 5, 6);
  core().windowTouch(Phase::Cancelled, 4, 0, 0);
  const std::vector<std::string> want = {"began 3 10,1024", "moved 3 20,24", "ended 3 767,0", "began 4 5,1018",
                                         "cancelled 4 5,1018"};
  EXPECT_EQ(log.lines, want);
}

TEST_F(HostCoreTest, TheFirstSurfaceStartsTheModuleLaterOnesRebuildItAndShutdownEndsEverything) {
  std::vector<std::string> calls;
  // The first callback runs for the first surface and again for a rebuilt one, so the same size is
  // logged twice; the second runs once, however often shutdown() is called.
  core().setModule({[&](int w, int h) { calls.push_back("init " + std::to_string(w) + "x" + std::to_string(h)); },
                    [&] { calls.push_back("shutdown"); }});
  core().shutdown();  // not started: nothing to end
  // An early shutdown must leave no mark, or the surface that follows could not start the module.
  EXPECT_FALSE(core().shutDown());
  core().surfaceReady(600, 800);
  EXPECT_TRUE(core().started());
  core().surfaceReady(600, 800);  // the context was lost
  EXPECT_TRUE(core().step(coretest::kFrame));
  core().shutdown();
  core().shutdown();
  EXPECT_EQ(calls, (std::vector<std::string>{"init 600x800", "init 600x800", "shutdown"}));

  // Whatever the platform still sends reaches nothing.
  LoggingApp app(log);
  // Taken after the shutdown, so the comparison below shows that neither step() nor frameAt() ran
  // a frame, besides returning false.
  const unsigned long frames = Director::get().getFrameCount();
  core().surfaceReady(600, 800);
  EXPECT_FALSE(core().step(coretest::kFrame));
  EXPECT_FALSE(core().frameAt(1.0));
  host->touchDown(1, Vec2(1, 1));
  host->toBackground();
  EXPECT_FALSE(core().backKey());
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(Director::get().getFrameCount(), frames);
  EXPECT_TRUE(log.lines.empty());
}

// Both ways of running a frame must report the end, because a host may drive its loop by
// timestamps or by fixed steps.
TEST_F(HostCoreTest, AnEndedDirectorEndsTheHostsLoop) {
  EXPECT_TRUE(core().frameAt(1.0));
  Director::get().end();
  EXPECT_FALSE(core().frameAt(2.0));
  EXPECT_FALSE(core().step(coretest::kFrame));
}

}  // namespace
