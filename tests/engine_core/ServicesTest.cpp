#include "CoreFixture.h"
#include "engine/Application.h"
#include "engine/NotificationCenter.h"

using namespace engine;
using coretest::CoreTest;

namespace {

class ServicesTest : public CoreTest {};

TEST_F(ServicesTest, NotificationsReachObserversOfThatNameInOrder) {
  NotificationCenter& nc = Director::get().getNotificationCenter();
  std::vector<std::string> log;
  int second = 0;
  nc.addObserver("event_come_to_foreground", [&](Object* o) { log.push_back(o ? "first+obj" : "first"); });
  second = nc.addObserver("event_come_to_foreground", [&](Object*) {
    log.push_back("second");
    nc.removeObserver(second);  // removing itself while being delivered
  });
  nc.addObserver("other", [&](Object*) { log.push_back("other"); });
  nc.post("event_come_to_foreground");
  nc.post("event_come_to_foreground");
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
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(app.isLaunched());
    host->toBackground();
    EXPECT_FALSE(Director::get().isAnimating());
    host->toForeground();
    EXPECT_EQ(app.log, (std::vector<std::string>{"launch", "background", "foreground"}));
  }
  EXPECT_EQ(Application::getInstance(), nullptr);
  host->toBackground();  // no application: nothing to tell

  App failing;
  failing.ok = false;
  EXPECT_EQ(failing.run(), 1);
  EXPECT_FALSE(failing.isLaunched());
}

TEST_F(ServicesTest, HostAdvanceStepsWholeFramesThenTheRest) {
  Scene* s = runScene();
  std::vector<float> dts;
  s->schedule("u", [&](float dt) { dts.push_back(dt); });
  host->advance(0.8f);
  EXPECT_EQ(dts.size(), 48u);
  dts.clear();
  host->advance(0.05f, 0.02f);
  ASSERT_EQ(dts.size(), 3u);
  EXPECT_NEAR(dts[2], 0.01f, 1e-6);
  EXPECT_NEAR(host->elapsed(), 0.85, 1e-5);
}

}  // namespace
