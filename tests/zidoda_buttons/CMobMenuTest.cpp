/*
 * Drives a two-item menu in a running scene with simulated fingers and checks whether a press ends
 * as a tap, a hold or neither. Touches enter through the harness h, time passes by stepping
 * frames, and the outcome is read back from the taps and holds lists in rec. The two lists are
 * separate, so a test can show that a press which became a hold did not also count as a tap.
 */
#include "MenuFixture.h"
#include "zidoda/CMobMenu.h"

using engine::Vec2;

namespace {

class CMobMenuTest : public MenuFixture {
 protected:
  // The base SetUp has to run first: it writes the images that button() loads and starts the scene
  // that show() adds the menu to.
  void SetUp() override {
    MenuFixture::SetUp();
    left = button(200, 300);
    right = button(400, 300);
    menu = show(CMobMenu::menuWithItems(left, right, nullptr));
    menu->setMenuHoldButtonCallback(&rec, engine::selector(&Recorder::onHold));
  }

  CMobButton* left = nullptr;
  CMobButton* right = nullptr;
  CMobMenu* menu = nullptr;
};

TEST_F(CMobMenuTest, ItemsTakeTheirPlaceInTheListAsZOrderUpToTheNull) {
  CMobButton* a = button(100, 100);
  CMobButton* b = button(300, 100);
  CMobButton* c = button(500, 100);
  // The null ends the argument list, so c is never reached: two children, and c stays without a
  // parent.
  CMobMenu* m = CMobMenu::menuWithItems(a, b, nullptr, c);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->getChildrenCount(), 2u);
  EXPECT_EQ(a->getZOrder(), 0);
  EXPECT_EQ(b->getZOrder(), 1);
  EXPECT_EQ(c->getParent(), nullptr);
  EXPECT_EQ(m->getPosition(), Vec2(0, 0));
}

TEST_F(CMobMenuTest, HoldFiresOnTheFirstUpdatePastOneSecondAndNotBefore) {
  struct Rate { const char* name; float dt; int framesInOneSecond; };
  // The frame counts multiply out to one second (60 x 1/60, 30 x 1/30, 20 x 0.05), so the hold is
  // due on frame 61, 31 or 21.
  for (const Rate& r : {Rate{"60 fps", 1.0f / 60, 60}, Rate{"30 fps", 1.0f / 30, 30}, Rate{"20 fps", 0.05f, 20}}) {
    SCOPED_TRACE(r.name);
    // The recorder lives through all three rates; a hold left from the previous one would spoil
    // the size checks.
    rec.holds.clear();
    rec.taps.clear();
    h.down(1, Vec2(200, 300));
    frames(r.framesInOneSecond, r.dt);  // held exactly 1.0 s
    EXPECT_TRUE(rec.holds.empty());
    EXPECT_TRUE(left->isHighlighted());

    frames(1, r.dt);
    ASSERT_EQ(rec.holds.size(), 1u);
    EXPECT_EQ(rec.holds[0], left);
    EXPECT_FALSE(left->isHighlighted());
    EXPECT_EQ(menu->getState(), engine::Menu::State::Waiting);

    frames(90, r.dt);  // the finger stays down: the hold fires once
    EXPECT_EQ(rec.holds.size(), 1u);
    h.up(1, Vec2(200, 300));
    EXPECT_TRUE(rec.taps.empty());  // the held item is not activated
  }
}

TEST_F(CMobMenuTest, ReleaseBeforeOneSecondIsATap) {
  h.down(1, Vec2(200, 300));
  // 59 frames are about 0.98 s, one frame short of the limit.
  frames(59);
  h.up(1, Vec2(200, 300));
  ASSERT_EQ(rec.taps.size(), 1u);
  EXPECT_EQ(rec.taps[0], left);
  frames(120);
  EXPECT_TRUE(rec.holds.empty());
}

TEST_F(CMobMenuTest, SlidingToAnotherItemCancelsTheHoldOfThatPress) {
  h.down(1, Vec2(200, 300));
  frames(30);
  // The button covers x 150 to 250 and y 280 to 320, so (210, 305) is still inside it.
  h.move(1, Vec2(210, 305));  // still on the same item: the timer goes on
  h.move(1, Vec2(400, 300));
  EXPECT_FALSE(left->isHighlighted());
  EXPECT_TRUE(right->isHighlighted());
  frames(120);
  EXPECT_TRUE(rec.holds.empty());
  h.up(1, Vec2(400, 300));
  ASSERT_EQ(rec.taps.size(), 1u);
  EXPECT_EQ(rec.taps[0], right);

  h.down(2, Vec2(400, 300));  // the next press is timed afresh
  frames(61);
  ASSERT_EQ(rec.holds.size(), 1u);
  EXPECT_EQ(rec.holds[0], right);
}

TEST_F(CMobMenuTest, AfterTheHoldFiredTheFingerNeitherHighlightsNorLetsASecondFingerIn) {
  h.down(1, Vec2(200, 300));
  frames(61);
  ASSERT_EQ(rec.holds.size(), 1u);
  h.move(1, Vec2(400, 300));
  EXPECT_FALSE(right->isHighlighted());
  // Finger 1 is still down although its hold is over, so the menu refuses finger 2 and its release
  // taps nothing.
  h.down(2, Vec2(400, 300));
  EXPECT_FALSE(right->isHighlighted());
  h.up(2, Vec2(400, 300));
  h.up(1, Vec2(400, 300));
  EXPECT_TRUE(rec.taps.empty());
  EXPECT_EQ(highlightedCount(menu), 0);

  h.down(3, Vec2(400, 300));  // free again once the finger lifted
  h.up(3, Vec2(400, 300));
  EXPECT_EQ(rec.taps.size(), 1u);
}

TEST_F(CMobMenuTest, ATouchTheMenuDoesNotClaimStartsNoHold) {
  h.down(1, Vec2(600, 700));  // on no item
  frames(120);
  EXPECT_TRUE(rec.holds.empty());
  h.up(1, Vec2(600, 700));

  h.down(2, Vec2(200, 300));  // a press on an item is still timed
  frames(61);
  EXPECT_EQ(rec.holds.size(), 1u);
}

TEST_F(CMobMenuTest, CancelEndsThePressWithoutTapOrHold) {
  h.down(1, Vec2(200, 300));
  frames(30);
  h.cancel(1);
  EXPECT_FALSE(left->isHighlighted());
  EXPECT_EQ(menu->getState(), engine::Menu::State::Waiting);
  frames(120);
  EXPECT_TRUE(rec.holds.empty());
  EXPECT_TRUE(rec.taps.empty());
}

TEST_F(CMobMenuTest, WithoutAHoldCallbackALongPressActivatesNothing) {
  menu->setMenuHoldButtonCallback(nullptr, nullptr);
  h.down(1, Vec2(200, 300));
  // 1.5 s is past the limit: the press expires even with nobody to notify, so the release is no
  // tap.
  frames(90);
  h.up(1, Vec2(200, 300));
  EXPECT_TRUE(rec.taps.empty());
  EXPECT_FALSE(left->isHighlighted());
}

TEST_F(CMobMenuTest, TakenOutOfTheSceneMidPressItForgetsThePress) {
  // The extra reference keeps the menu alive between leaving the scene and being added again.
  menu->retain();
  h.down(1, Vec2(200, 300));
  frames(30);
  menu->removeFromParent();
  EXPECT_FALSE(left->isHighlighted());
  scene->addChild(menu);
  menu->release();
  frames(120);
  EXPECT_TRUE(rec.holds.empty());
  // This release belongs to the forgotten press, so the single tap counted below comes from finger
  // 2.
  h.up(1, Vec2(200, 300));
  h.down(2, Vec2(200, 300));  // and takes new touches
  h.up(2, Vec2(200, 300));
  EXPECT_EQ(rec.taps.size(), 1u);
}

}  // namespace
