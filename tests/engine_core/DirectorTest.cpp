/*
 * The director is checked here as the owner of the frame: the order of its passes, scene switches
 * with and without a fade, touches, stopping, ending, posted calls and purge hooks. Most scene
 * tests use LoggedScene, which writes its activation, deactivation and destruction to a shared
 * log, and compare that log with the expected sequence after stepping the host. Requests such as
 * replaceScene() and end() take effect in a later step, so the checks before and after a step
 * differ.
 */
#include <cmath>
#include <thread>

#include "CoreFixture.h"
#include "engine/CallFunc.h"
#include "engine/Layer.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"

using namespace engine;
using coretest::Box;
using coretest::CoreTest;
using coretest::kFrame;

namespace {

class DirectorTest : public CoreTest {
 protected:
  std::vector<std::string> log;  // outlives the scenes, which are torn down in TearDown
};

// A scene that logs its life and draws one box named after it.
class LoggedScene : public Scene {
 public:
  static LoggedScene* make(std::vector<std::string>* log, const std::string& name) {
    auto* s = makeAutoreleased<LoggedScene>();
    s->log_ = log;
    s->name_ = name;
    s->addChild(Box::make(10, 10, name));
    return s;
  }
  ~LoggedScene() override { log_->push_back("destroy " + name_); }
  void onActivate() override {
    Scene::onActivate();
    log_->push_back("on " + name_);
  }
  void onDeactivate() override {
    log_->push_back("off " + name_);
    Scene::onDeactivate();
  }

 private:
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
};

TEST_F(DirectorTest, WindowSizes) {
  Director& d = Director::get();
  EXPECT_TRUE(d.hasView());
  d.setFrameSize(1200, 1920);
  EXPECT_EQ(d.getWinSize(), Size(1200, 1920));
  EXPECT_EQ(d.getWinSizeInPixels(), Size(1200, 1920));
  EXPECT_EQ(d.getContentScaleFactor(), 1.0f);
  // A new scene takes its size from the director, so the frame size has to be set before the scene
  // is created.
  EXPECT_EQ(Scene::create()->getContentSize(), Size(1200, 1920));
  Director::reset();
  EXPECT_FALSE(Director::get().hasView());
}

TEST_F(DirectorTest, OneFrameRunsItsPassesInOrder) {
  struct Drawn : Node {
    std::vector<std::string>* log;
    void draw(RenderContext&) override { log->push_back("draw"); }
  };
  struct Dropped : Object {
    std::vector<std::string>* log;
    ~Dropped() override { log->push_back("drain"); }
  };
  Scene* s = runScene();
  auto* n = makeAutoreleased<Drawn>();
  n->log = &log;
  s->addChild(n);
  // Clears what the setup left in the pool; the scene's own reference keeps `n` alive.
  AutoreleasePool::get().drain();

  Director& d = Director::get();
  // The interval is shorter than a frame, so it is due in the single step below. It is scheduled
  // before the per-frame callback yet expected after it, which shows that the order comes from the
  // passes and not from the order of scheduling.
  s->schedule("interval", [&](float) { log.push_back("interval"); }, 0.001f);
  s->schedule("update", [&](float) {
    log.push_back("update");
    auto* next = LoggedScene::make(&log, "next");
    d.replaceScene(next);
    // Only the pool owns this object, so its destructor marks the moment of the drain.
    auto* dropped = new Dropped;
    dropped->log = &log;
    dropped->autorelease();
  });
  n->runAction(CallFunc::create([&] { log.push_back("action"); }));
  d.postToMain([&] { log.push_back("post"); });
  log.clear();
  // The outgoing scene is a plain Scene and logs nothing, which is why no "off" or "destroy" entry
  // is expected.
  host->step(kFrame);
  // The replaced scene's node is no longer drawn: the switch happens before drawing.
  EXPECT_EQ(log, (std::vector<std::string>{"post", "action", "update", "interval", "on next", "drain"}));
}

TEST_F(DirectorTest, ReplaceWithoutFadeSwitchesInThatFrame) {
  Director& d = Director::get();
  d.runWithScene(LoggedScene::make(&log, "a"));
  host->step(kFrame);
  d.replaceScene(LoggedScene::make(&log, "b"));
  EXPECT_EQ(log, (std::vector<std::string>{"on a"}));  // only recorded so far
  host->step(kFrame);
  // Without a fade the old scene is destroyed before the new one is activated, so the two are
  // never active together.
  EXPECT_EQ(log, (std::vector<std::string>{"on a", "off a", "destroy a", "on b"}));
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"b"}));
}

// A handler asking for the switch keeps running on a live scene.
TEST_F(DirectorTest, ReplaceFromInsideTheSceneNeverDestroysItMidCall) {
  Director& d = Director::get();
  LoggedScene* a = LoggedScene::make(&log, "a");
  d.runWithScene(a);
  bool aliveAfterReplace = false;
  a->schedule("leave", [&](float) {
    d.replaceScene(LoggedScene::make(&log, "b"));
    // Read after the request, inside the callback: the scene still has to be running here, because
    // replaceScene() only notes the switch.
    aliveAfterReplace = a->isRunning();
  });
  host->step(kFrame);
  EXPECT_TRUE(aliveAfterReplace);
  EXPECT_EQ(d.getRunningScene()->getChildren().size(), 1u);
}

// The parameter is the length of the fade in seconds.
class FadeTest : public DirectorTest, public ::testing::WithParamInterface<float> {};

TEST_P(FadeTest, OldSceneDeactivatedAtStartAndDestroyedWhenTheFadeEnds) {
  const float seconds = GetParam();
  const int frames = static_cast<int>(std::lround(seconds * 60));
  Director& d = Director::get();
  d.runWithScene(LoggedScene::make(&log, "old"));
  host->step(kFrame);
  log.clear();

  d.replaceScene(LoggedScene::make(&log, "new"), seconds);
  // This step performs the switch and counts as frame 0 of the fade. Both scenes stay alive from
  // here on, although only the new one is active.
  host->step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"off old", "on new"}));
  EXPECT_TRUE(d.isInTransition());
  EXPECT_EQ(d.getRunningScene()->getChildren().size(), 1u);

  // Checks the frames strictly inside the fade: for 0.1 s these are 1 to 5, and the step after the
  // loop is the sixth, which ends it.
  for (int i = 1; i < frames; ++i) {
    host->step(kFrame);
    ASSERT_EQ(log.size(), 2u) << "destroyed early, frame " << i;
    const auto& quads = lastFrame().quads;
    ASSERT_EQ(quads.size(), 2u);
    const float p = i * kFrame / seconds;
    // At the exact middle, such as frame 3 of 6, rounding decides which scene is drawn, so that
    // frame is not checked for its name.
    if (std::fabs(p - 0.5f) > 1e-3f) {
      EXPECT_EQ(static_cast<const Box*>(quads[0].node)->name, p < 0.5f ? "old" : "new") << i;
    }
    const RecordingRenderer::Quad& shade = quads[1];
    // The shade is drawn over the scene and belongs to no node, so drawnNames() leaves it out.
    EXPECT_EQ(shade.node, nullptr);
    EXPECT_EQ(shade.bounds(), Rect(0, 0, 768, 1024));
    // The shade rises to full opacity at the middle and falls again. In the 0.4 s fade, frame 3 of
    // 24 gives p = 0.125 and an alpha of 63.75; the tolerance covers rounding to a whole number.
    const float alpha = p < 0.5f ? p * 2 * 255 : (1 - p) * 2 * 255;
    EXPECT_NEAR(shade.color().a, alpha, 1.01f) << i;
  }
  host->step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"off old", "on new", "destroy old"}));
  EXPECT_FALSE(d.isInTransition());
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"new"}));
}

// The three lengths are 6, 24 and 60 frames.
INSTANTIATE_TEST_SUITE_P(Durations, FadeTest, ::testing::Values(0.1f, 0.4f, 1.0f));

TEST_F(DirectorTest, ANewSwitchDuringAFadeFinishesTheOldFadeFirst) {
  Director& d = Director::get();
  d.runWithScene(LoggedScene::make(&log, "a"));
  d.replaceScene(LoggedScene::make(&log, "b"), 1.0f);
  host->step(kFrame);
  // Asked for one frame into a fade of 60. The next step has to end that fade at once, so "destroy
  // a" comes before "off b" and no more than two scenes are involved at a time.
  d.replaceScene(LoggedScene::make(&log, "c"), 0.1f);
  host->step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"on a", "off a", "on b", "destroy a", "off b", "on c"}));
  host->advance(0.1f);
  EXPECT_EQ(log.back(), "destroy b");
}

TEST_F(DirectorTest, TouchesAreRefusedDuringAFade) {
  struct Claimer : Layer {
    int began = 0;
    // The count is above 0 after the increment, so each touch is claimed.
    bool onTouchBegan(Touch*) override { return ++began > 0; }
  };
  Director& d = Director::get();
  runScene();
  Scene* next = Scene::create();
  auto* layer = makeAutoreleased<Claimer>();
  layer->setTouchEnabled(true);
  next->addChild(layer);
  d.replaceScene(next, 0.4f);
  host->step(kFrame);
  host->tap(Vec2(10, 10));
  EXPECT_EQ(layer->began, 0);
  host->advance(0.4f);
  host->tap(Vec2(10, 10));
  // Exactly 1: the tap made during the fade was dropped, not kept for later.
  EXPECT_EQ(layer->began, 1);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames) {
  Scene* s = runScene();
  int updates = 0;
  s->schedule("u", [&](float) { ++updates; });
  Director& d = Director::get();
  d.stopAnimation();
  host->step(kFrame);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(renderer.frameCount(), 0u);
  d.startAnimation();
  host->step(kFrame);
  // One update, not two: the step made while stopped is not caught up.
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(d.getAnimationInterval(), 1.0 / 60);
}

TEST_F(DirectorTest, EndReleasesTheRunningSceneAndStopsFrames) {
  Director& d = Director::get();
  d.runWithScene(LoggedScene::make(&log, "menu"));
  d.end();
  // end() only asks for the end; the scene is released in the next step, so the code that called
  // it can finish first.
  EXPECT_FALSE(d.isEnded());
  host->step(kFrame);
  EXPECT_TRUE(d.isEnded());
  EXPECT_EQ(log, (std::vector<std::string>{"on menu", "off menu", "destroy menu"}));
  EXPECT_EQ(d.getRunningScene(), nullptr);
}

TEST_F(DirectorTest, PostToMainFromAnotherThreadRunsInTheNextFrame) {
  int ran = 0;
  std::thread worker([&] { Director::get().postToMain([&] { ++ran; }); });
  // The call is surely queued after the join, yet `ran` stays 0 until the step. Only this thread
  // ever touches `ran`, so it needs no lock.
  worker.join();
  EXPECT_EQ(ran, 0);
  host->step(kFrame);
  EXPECT_EQ(ran, 1);
}

TEST_F(DirectorTest, PurgeHooksRunInOrderUntilRemoved) {
  Director& d = Director::get();
  std::vector<int> calls;
  d.addPurgeHook([&] { calls.push_back(1); });
  const int second = d.addPurgeHook([&] { calls.push_back(2); });
  d.purgeCaches();
  d.removePurgeHook(second);
  d.purgeCaches();
  // The first purge adds 1 and 2, and the second adds only 1 because the other hook has been
  // removed by its id.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

}  // namespace
