/*
 * Checks how design coordinates on a 768 x 1024 page become engine coordinates on the real window.
 * Design y runs down from the top and engine y runs up from the bottom, so placing a node scales
 * the point and then flips y against the screen height. Start-up writes the sizes and factors into
 * globals, and the placement and scale helpers read them from there. Some tests run the real
 * start-up, while others set the globals by hand to isolate one formula.
 */
#include <gtest/gtest.h>

#include "engine/internal/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "support/Harness.h"
#include "zidoda/MobLayout.h"
#include "zidoda/ZidOdaPlatform.h"

using namespace ZidOda;

namespace {

// Window of the given size, then the framework start-up (no JVM: no device model).
void startFramework(int w, int h) {
  // The view comes first, because the start-up derives its factors from the window size.
  engine::Director::get().createView(w, h);
  ZidOdaInit(768, 1024);
}

// Returns the position by value, so the result stays valid after the temporary node is released.
engine::Vec2 placed(int x, int y, float ax = 0.5f, float ay = 0.5f) {
  engine::Node* node = engine::Node::create();
  MobSetNodePosAnchor(node, x, y, ax, ay);
  return node->getPosition();
}

}  // namespace

TEST(Layout, FactorsAndPlacementOnA1200x1920Screen) {
  testsupport::Harness harness;
  startFramework(1200, 1920);

  EXPECT_EQ(g_nWidth, 1200);
  EXPECT_EQ(g_nHeight, 1920);
  EXPECT_EQ(g_nContentWidth, 1200);
  EXPECT_EQ(g_nContentHeight, 1920);
  // 1200 / 768 = 1.5625 across and 1920 / 1024 = 1.875 down. The two differ, so a mix-up of the
  // axes would show.
  for (float f : {g_fContentScaleX, g_fCommonScaleX, g_fPosScaleX}) EXPECT_FLOAT_EQ(f, 1.5625f);
  for (float f : {g_fContentScaleY, g_fCommonScaleY, g_fPosScaleY}) EXPECT_FLOAT_EQ(f, 1.875f);

  // The page centre: 384 x 1.5625 = 600, and 512 x 1.875 = 960, flipped to 1920 - 960 = 960. The
  // bottom right corner below scales to (1200, 1920) and flips to y = 0.
  EXPECT_EQ(placed(384, 512), engine::Vec2(600, 1920 - 960));
  EXPECT_EQ(placed(768, 1024), engine::Vec2(1200, 0));
}

TEST(Layout, StartingAgainInTheSameProcessGivesTheSameFactors) {
  testsupport::Harness harness;
  // Globals outlive a start. If start-up multiplied into the old factors, the second round would
  // give 1.5625 x 1.5625 = 2.44140625.
  for (int start = 0; start < 3; ++start) {
    startFramework(1200, 1920);
    EXPECT_FLOAT_EQ(g_fPosScaleX, 1.5625f) << "start " << start;
    EXPECT_FLOAT_EQ(g_fPosScaleY, 1.875f) << "start " << start;
  }
}

TEST(Layout, DesignSpaceScreenHasUnitFactorsAndTopLeftOrigin) {
  testsupport::Harness harness;
  startFramework(768, 1024);

  for (float f : {g_fContentScaleX, g_fContentScaleY, g_fCommonScaleX, g_fCommonScaleY,
                  g_fPosScaleX, g_fPosScaleY})
    EXPECT_EQ(f, 1.0f);
  engine::Node* node = engine::Node::create();
  // Anchor (0, 1) is the node's top left corner, so design point (0, 0) puts that corner at the
  // top of the screen, y = 1024.
  MobSetNodePosAnchor(node, 0, 0, 0, 1);
  EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0, 1));
  EXPECT_EQ(node->getPosition(), engine::Vec2(0, 1024));
  EXPECT_EQ(placed(0, 1024).y, 0);
}

TEST(Layout, ScaleHelpersUseTheirOwnFactors) {
  // Every kind of scale factor gets a different value, so a helper that reads the wrong one fails.
  // The position factors stay 1 to keep the expected position simple.
  g_nHeight = 1024;
  g_fPosScaleX = g_fPosScaleY = 1.0f;
  g_fCommonScaleX = 2.0f;
  g_fCommonScaleY = 3.0f;
  g_fContentScaleX = 5.0f;
  g_fContentScaleY = 7.0f;
  engine::Node* node = engine::Node::create();

  // Common factors: 1.5 x 2 = 3 and 0.5 x 3 = 1.5. Position y is 1024 - 20 = 1004, which the scale
  // does not touch.
  MobSetNodePosAnchorScaleCommon(node, 10, 20, 0.5f, 0.5f, 1.5f, 0.5f);
  EXPECT_FLOAT_EQ(node->getScaleX(), 3.0f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 1.5f);
  EXPECT_EQ(node->getPosition(), engine::Vec2(10, 1004));

  // The same arguments with the content factors: 1.5 x 5 = 7.5 and 0.5 x 7 = 3.5. The scale is
  // replaced, not multiplied onto the one before.
  MobSetNodePosAnchorScaleContent(node, 10, 20, 0.5f, 0.5f, 1.5f, 0.5f);
  EXPECT_FLOAT_EQ(node->getScaleX(), 7.5f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 3.5f);

  // A null node is ignored by every helper.
  MobSetNodePosAnchor(nullptr, 1, 2, 0, 0);
  MobSetNodePosAnchorScaleCommon(nullptr, 1, 2, 0, 0, 1, 1);
  MobSetNodePosAnchorScaleContent(nullptr, 1, 2, 0, 0, 1, 1);
  // No Harness exists in this test, so the autorelease pool is emptied by hand.
  engine::AutoreleasePool::get().drain();
}

// The expected values fit adding 0.5 and dropping the fraction: 3 x 0.5 = 1.5 becomes 2.0 and
// gives 2, while -3 x 0.5 = -1.5 becomes -1.0 and gives -1.
TEST(Layout, ScaleCoordRoundsHalfUpAfterASinglePrecisionProduct) {
  struct Case {
    float c, f;
    int expected;
  };
  const Case cases[] = {
      {1, 0.5f, 1},    {3, 0.5f, 2},    {5, 0.5f, 3},  // exact .5 goes up
      {2.4f, 1, 2},    {2.6f, 1, 3},                   // ordinary rounding
      {1024, 1.875f, 1920}, {896, 2.0f, 1792},
      {5, 0.7f, 4},    // 5 x 0.7f is 3.4999999 in double but exactly 3.5 in float
      {-1, 0.5f, 0},   {-3, 0.5f, -1},                 // truncation toward zero
  };
  for (const Case& c : cases) EXPECT_EQ(MobScaleCoord(c.c, c.f), c.expected) << c.c << " x " << c.f;
}

TEST(Layout, PerspectiveScalesClampToTheirRanges) {
  // The scale grows in a straight line from 0.4 at y = 0 to 1.0 at y = 896 and is held at those
  // ends outside. Halfway, 0.4 + 0.6 x 448 / 896 = 0.7.
  EXPECT_FLOAT_EQ(CalcScaleBasedOnY(-50), 0.4f);
  EXPECT_FLOAT_EQ(CalcScaleBasedOnY(0), 0.4f);
  EXPECT_FLOAT_EQ(CalcScaleBasedOnY(448), 0.7f);
  EXPECT_FLOAT_EQ(CalcScaleBasedOnY(896), 1.0f);
  EXPECT_FLOAT_EQ(CalcScaleBasedOnY(2000), 1.0f);

  g_fPosScaleY = 2.0f;  // B = S(896, 2) = 1792
  // Here y is already in screen units, so the far end moves with g_fPosScaleY: 896 is now only
  // half of 1792 and gives 0.7.
  EXPECT_FLOAT_EQ(CalcScaleBasedOnScaledY(896), 0.7f);
  EXPECT_FLOAT_EQ(CalcScaleBasedOnScaledY(-10), 0.4f);
  EXPECT_FLOAT_EQ(CalcScaleBasedOnScaledY(1792), 1.0f);
  EXPECT_FLOAT_EQ(CalcScaleBasedOnScaledY(5000), 1.0f);
}

TEST(Layout, BytesPerPixelByFormat) {
  const int expected[] = {4, 3, 2, 1, 1, 2, 2, 2, 1, 1};
  for (int format = 0; format < 10; ++format) EXPECT_EQ(MobGetBPP(format), expected[format]) << format;
}

TEST(Layout, WinSizeIsTheDirectorsExceptOnTheFirstKindleFire) {
  testsupport::Harness harness;
  engine::Director::get().createView(600, 1024);
  g_uModelName = kMobModelOtherAndroid;
  // Differs from the window's 1024 on purpose: the first call must ignore it, and the second must
  // take it for the height while the width stays 600.
  g_nContentHeight = 1004;
  EXPECT_EQ(MobGetWinSize(), engine::Size(600, 1024));
  g_uModelName = kMobModelKindleFire1stGen;
  EXPECT_EQ(MobGetWinSize(), engine::Size(600, 1004));
}

TEST(Layout, MenuEnabledSwitchesItemsThenTheMenusTouches) {
  testsupport::Harness harness;
  engine::MenuItem* a = engine::MenuItem::create();
  engine::MenuItem* b = engine::MenuItem::create();
  engine::Menu* menu = engine::Menu::createWithItems({a, b});
  engine::Node* other = engine::Node::create();
  // A child that is not a menu item; the walk over the children has to pass over it.
  menu->addChild(other);
  menu->setTouchEnabled(true);

  // The menu comes back as the result, and a null menu gives null.
  EXPECT_EQ(MobSetMenuEnabled(menu, false), menu);
  EXPECT_FALSE(a->isEnabled());
  EXPECT_FALSE(b->isEnabled());
  EXPECT_FALSE(menu->isTouchEnabled());
  EXPECT_TRUE(menu->isEnabled());  // the menu as a whole is not this switch

  MobSetMenuEnabled(menu, true);
  EXPECT_TRUE(a->isEnabled() && b->isEnabled() && menu->isTouchEnabled());
  EXPECT_EQ(MobSetMenuEnabled(nullptr, true), nullptr);
}
