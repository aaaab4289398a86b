/*
 * Checks the engine's shared services through the director and the headless host: notifications,
 * application callbacks, and the way the host hands out time. The applications and the touch
 * receiver are local objects that log their calls, and the expected logs fix the order.
 * Constructing an application makes it the current instance and destroying it clears that, so the
 * tests keep one alive at a time.
 */
#include "CoreFixture.h"
#include "engine/Application.h"
#include "engine/NotificationCenter.h"
#include "engine/TouchDispatcher.h"
#include "engine/TouchReceiver.h"

using namespace engine;
using coretest::CoreTest;

namespace {

class ServicesTest : public CoreTest {};

TEST_F(ServicesTest, NotificationsReachObserversOfThatNameInOrder) {
  NotificationCenter& nc = Director::get().getNotificationCenter();
  std::vector<std::string> log;
  // Declared ahead of the observer because the callback captures it by reference. It receives its
  // id when addObserver returns, which is before the first post can run the callback.
  int second = 0;
  nc.addObserver("event_come_to_foreground", [&](Object* o) { log.push_back(o ? "first+obj" : "first"); });
  second = nc.addObserver("event_come_to_foreground", [&](Object*) {
    log.push_back("second");
    nc.removeObserver(second);  // removing itself while being delivered
  });
  nc.addObserver("other", [&](Object*) { log.push_back("other"); });
  nc.post("event_come_to_foreground");
  nc.post("event_come_to_foreground");
  // The first post reaches both observers; the second finds only the first one left. "other" never
  // appears because its name is not posted.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "first"}));
  EXPECT_EQ(nc.observerCount("event_come_to_foreground"), 1u);
}

TEST_F(ServicesTest, ApplicationLifecycleThroughTheHost) {
  struct App : Application {
    std::vector<std::string> log;
    bool ok = true;
    bool onLaunch() override {
      log.push_back("launch");
      return ok;
    }
    void onBackground() override {
      log.push_back("background");
      Director::get().stopAnimation();
    }
    void onForeground() override {
      log.push_back("foreground");
      Director::get().startAnimation();
    }
  };
  {
    App app;
    EXPECT_EQ(Application::getInstance(), &app);
    // The result works like a process exit code: 0 when onLaunch() returns true, 1 when it returns
    // false, as the failing application shows further down.
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(app.isLaunched());
    host->toBackground();
    EXPECT_FALSE(Director::get().isAnimating());
    host->toForeground();
    EXPECT_EQ(app.log, (std::vector<std::string>{"launch", "background", "foreground"}));
  }
  EXPECT_EQ(Application::getInstance(), nullptr);
  host->toBackground();  // no application: nothing to tell

  // Created after the block above has destroyed the first application, so the two never compete to
  // be the current instance.
  App failing;
  failing.ok = false;
  EXPECT_EQ(failing.run(), 1);
  EXPECT_FALSE(failing.isLaunched());
}

// The hosts' shared lifecycle rules, on the headless host the game tests use: a
// repeated pause or resume changes nothing, a touch in flight is cancelled on the
// way to the background, and the first frame back has dt 0.
TEST_F(ServicesTest, HostLifecycleRules) {
  struct App : Application {
    std::vector<std::string> log;
    bool onLaunch() override { return true; }
    void onBackground() override {
      log.push_back("background");
      Director::get().stopAnimation();
    }
    void onForeground() override {
      log.push_back("foreground");
      Director::get().startAnimation();
    }
  };
  struct Finger : TouchReceiver {
    std::vector<std::string> log;
    // Accepting the touch keeps it in flight, so the pause has something to cancel.
    bool onTouchBegan(Touch*) override {
      log.push_back("began");
      return true;
    }
    void onTouchCancelled(Touch*) override { log.push_back("cancelled"); }
  };
  App app;
  app.run();
  Scene* s = runScene();
  std::vector<float> dts;
  s->schedule("u", [&](float dt) { dts.push_back(dt); });
  Finger finger;
  Director::get().getTouchDispatcher().addReceiver(&finger, 0, true);

  host->touchDown(0, Vec2(10, 10));
  host->toBackground();
  host->toBackground();
  EXPECT_TRUE(host->inBackground());
  EXPECT_EQ(finger.log, (std::vector<std::string>{"began", "cancelled"}));
  host->toForeground();
  host->toForeground();
  EXPECT_EQ(app.log, (std::vector<std::string>{"background", "foreground"}));
  host->step(5.0f);
  host->step(0.5f);
  // The 5 seconds asked for in the first step after the resume are replaced by 0, while the 0.5 of
  // the next step arrives unclamped.
  EXPECT_EQ(dts, (std::vector<float>{0.0f, 0.5f}));
  // finger is on the stack, so the dispatcher must let go of it before the test returns.
  Director::get().getTouchDispatcher().removeReceiver(&finger);
}

TEST_F(ServicesTest, HostAdvanceStepsWholeFramesThenTheRest) {
  Scene* s = runScene();
  std::vector<float> dts;
  s->schedule("u", [&](float dt) { dts.push_back(dt); });
  host->advance(0.8f);
  // With the default step of 1/60 s, 0.8 s makes exactly 48 frames with no short one left over.
  EXPECT_EQ(dts.size(), 48u);
  dts.clear();
  // The second argument sets the step: 0.05 s in steps of 0.02 gives 0.02, 0.02 and a last frame
  // of 0.01. The elapsed time covers both calls, 0.8 + 0.05.
  host->advance(0.05f, 0.02f);
  ASSERT_EQ(dts.size(), 3u);
  EXPECT_NEAR(dts[2], 0.01f, 1e-6);
  EXPECT_NEAR(host->elapsed(), 0.85, 1e-5);
}

}  // namespace
