/*
 * Drives a slider with simulated touches and checks how positions become values. The fixture puts
 * a 200-pixel track on screen with a range of 0 to 10, the host sends touches through the running
 * scene, and the slider's handler records changes. Each test adds the slider to the scene itself,
 * since touches reach it only there.
 */
#include "MediaTest.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/headless/HeadlessHost.h"

using engine::Slider;
using engine::Vec2;

namespace {

class SliderTest : public MediaTest {
 protected:
  void SetUp() override {
    // An override replaces the base version, so googletest would not run the shared setup without
    // this call.
    MediaTest::SetUp();
    testsupport::writePng(dir, "assets/images/hi/track.png", 200, 20);
    testsupport::writePng(dir, "assets/images/hi/fill.png", 200, 20);
    testsupport::writePng(dir, "assets/images/hi/thumb.png", 30, 30);
    scene = engine::Scene::create();
    engine::Director::get().runWithScene(scene);
    slider = Slider::create("assets/images/hi/track.png", "assets/images/hi/fill.png", "assets/images/hi/thumb.png");
    ASSERT_TRUE(slider);
    // The range comes before the value because values are clamped to it.
    slider->setMinimumValue(0);
    slider->setMaximumValue(10);
    slider->setValue(5);
    slider->setAnchorPoint(Vec2(0, 0.5f));
    slider->setPosition(100, 500);  // track spans x 100..300, y 490..510
  }

  engine::HeadlessHost host{&renderer};
  engine::Scene* scene = nullptr;
  Slider* slider = nullptr;
};

TEST_F(SliderTest, ValueIsLinearInXAndReportedOnlyForTouches) {
  std::vector<float> seen;
  slider->setHandler([&](engine::Object* sender) { seen.push_back(static_cast<Slider*>(sender)->getValue()); });
  slider->setValue(7.35f);  // from code: not reported
  EXPECT_TRUE(seen.empty());
  EXPECT_FLOAT_EQ(slider->getValue(), 7.35f);
  scene->addChild(slider);

  // The value is (x - 100) / 200 * 10, so x = 150 gives 2.5 and x = 250 gives 7.5, while 400 is
  // held at 300 and gives 10. The first touch has to land within y 490..510, but later moves do
  // not.
  host.touchDown(1, Vec2(150, 505));
  host.touchMove(1, Vec2(250, 600));  // off the track vertically still drags
  host.touchMove(1, Vec2(400, 600));  // beyond the end: clamped
  host.touchUp(1, Vec2(400, 600));
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f, 10.0f}));  // the release at 10 changed nothing
  EXPECT_FLOAT_EQ(slider->getThumb()->getPositionX(), 200);
  EXPECT_FLOAT_EQ(slider->getProgress()->getContentSize().width, 200);

  // Below the minimum the value stops at 0, and the fill shrinks to no width.
  slider->setValue(-3);
  EXPECT_FLOAT_EQ(slider->getValue(), 0);
  EXPECT_FLOAT_EQ(slider->getProgress()->getContentSize().width, 0);
}

TEST_F(SliderTest, IgnoresTouchesOffTheTrackOrWhileDisabled) {
  int changes = 0;
  slider->setHandler([&](engine::Object*) { ++changes; });
  scene->addChild(slider);
  host.tap(Vec2(150, 560));
  slider->setEnabled(false);
  host.tap(Vec2(150, 500));
  // Enabling it again leaves the removal as the sole reason for the last tap to be ignored.
  slider->setEnabled(true);
  slider->removeFromParent();  // not in the running tree: not asked
  host.tap(Vec2(150, 500));
  EXPECT_EQ(changes, 0);
  EXPECT_FLOAT_EQ(slider->getValue(), 5);
}

TEST_F(SliderTest, MissingImageGivesNull) {
  EXPECT_EQ(Slider::create("assets/images/hi/track.png", "assets/images/hi/none.png", "assets/images/hi/thumb.png"),
            nullptr);
}

}  // namespace
