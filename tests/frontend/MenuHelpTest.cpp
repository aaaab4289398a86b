// Help: the picture book's popup, its page buttons, swiping between pages and
// leaving it with the close button or the back key.
#include <gtest/gtest.h>

#include "popups/CMenuHelpPopup.h"
#include "scenes/CSceneMenu.h"
#include "FrontendSession.h"
#include "globals/Globals.h"
#include "popups/MenuButtonTags.h"
#include "engine/MenuItem.h"
#include "zidoda/CMobClippingNode.h"
#include "zidoda/MobLayout.h"

using frontendtest::FrontendSession;
using frontendtest::kMenuFrame;

namespace {

// Seconds after which the popup has come to rest; the tests add 0.1 s where they need it settled.
constexpr float kSlideIn = 0.8f;

// Where the strip rests for a page. Pages lie 768 design units apart and the strip moves left to
// show later ones, so page 2 is at -1536 times the x scale.
float stripX(int page) {
  return -static_cast<float>(MobScaleCoord(static_cast<float>(page * 768), ZidOda::g_fPosScaleX));
}

float currentStripX(const CSceneMenu* menu) { return menu->GetHelpPopup().GetStrip()->getPositionX(); }

// The menu with the help popup open on `page` and settled.
CSceneMenu* openHelp(FrontendSession& s, int page) {
  CSceneMenu* menu = s.openMenu();
  // Set before the tap, because the popup takes its page from here when it opens.
  g_nHelpPage = static_cast<uint32_t>(page);
  if (!s.tapItem(kMenuTagHelp)) return nullptr;
  s.harness().advance(kSlideIn + 0.1f, kMenuFrame);
  return menu->GetState() == CSceneMenu::kStateHelp ? menu : nullptr;
}

// The button of the page on show is disabled and the others are live, so the buttons also tell
// which page the popup takes as current.
void expectOnlyPageButtonOff(FrontendSession& s, int page) {
  for (int p = 0; p < CMenuHelpPopup::kPageCount; ++p) {
    EXPECT_EQ(s.item(kMenuTagHelpPageFirst + p)->isEnabled(), p != page) << "page button " << p;
  }
}

}  // namespace

TEST(MenuHelp, OpensOnTheRememberedPageFallingFromAbove) {
  FrontendSession s(600, 1024);
  CSceneMenu* menu = s.openMenu();
  g_nHelpPage = 2;
  ASSERT_TRUE(s.tapItem(kMenuTagHelp));
  s.harness().step(kMenuFrame);
  ASSERT_EQ(menu->GetState(), CSceneMenu::kStateHelp);
  engine::Node* root = menu->GetPopupNode();
  EXPECT_EQ(root->getZOrder(), 5000);
  // The engine's y grows upwards, so a positive offset puts the popup above its resting place at
  // 0.
  EXPECT_GT(root->getPositionY(), 0.0f);
  EXPECT_FALSE(s.item(kMenuTagPlayNow)->isEnabled());
  EXPECT_FLOAT_EQ(currentStripX(menu), stripX(2));
  expectOnlyPageButtonOff(s, 2);
  // Six pages on the strip, seen through the window x 44 to 728.
  EXPECT_EQ(menu->GetHelpPopup().GetStrip()->getChildrenCount(), 12u);  // pictures and captions
  // The window is a clipping node that holds the strip as its child, so it stays in place while
  // the strip moves inside it.
  auto* clip = dynamic_cast<CMobClippingNode*>(menu->GetHelpPopup().GetStrip()->getParent());
  ASSERT_NE(clip, nullptr);
  const engine::Rect region = clip->GetClippingRegion();
  EXPECT_FLOAT_EQ(region.origin.x, 44 * ZidOda::g_fPosScaleX);
  // The width is the distance between the window's edges: 728 - 44 = 684.
  EXPECT_FLOAT_EQ(region.size.width, 684 * ZidOda::g_fPosScaleX);
  EXPECT_FLOAT_EQ(region.size.height, 1024 * ZidOda::g_fPosScaleY);

  s.harness().advance(kSlideIn, kMenuFrame);
  EXPECT_EQ(root->getPosition(), engine::Vec2(0, 0));
}

TEST(MenuHelp, PageButtonsTurnToTheirPageAtOnce) {
  FrontendSession s;
  CSceneMenu* menu = openHelp(s, 0);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(s.tapItem(kMenuTagHelpPageFirst + 4));
  EXPECT_EQ(g_nHelpPage, 4u);
  // No frame is run between the tap and this check, so a page button has to place the strip
  // directly, without the slide that follows a swipe.
  EXPECT_FLOAT_EQ(currentStripX(menu), stripX(4));
  expectOnlyPageButtonOff(s, 4);
}

struct SwipeCase {
  const char* name;
  int page;
  float fromY;   // design y of the whole swipe
  float dx;      // design units, negative to the left
  bool moves;    // the strip follows the finger
  int endPage;
};

class MenuHelpSwipe : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(MenuHelpSwipe, FollowsTheFingerAndTurnsOrSnapsBack) {
  const SwipeCase c = GetParam();
  FrontendSession s;
  CSceneMenu* menu = openHelp(s, c.page);
  ASSERT_NE(menu, nullptr);
  testsupport::Harness& h = s.harness();
  // The swipe starts at 384, the middle of the 768 wide design, so a dx of 200 either way stays on
  // the screen: from 384 to 184 or to 584.
  const engine::Vec2 from = h.designToEngine(engine::Vec2(384, c.fromY));
  const engine::Vec2 to = h.designToEngine(engine::Vec2(384 + c.dx, c.fromY));
  h.down(0, from);
  // Two moves, halfway and then to the end, so the strip has to add up to the whole distance and
  // not just the last step.
  h.move(0, (from + to) * 0.5f);
  h.move(0, to);
  // The strip follows one to one in engine units: its offset is that of the page plus the finger's
  // travel so far.
  if (c.moves)
    EXPECT_FLOAT_EQ(currentStripX(menu), stripX(c.page) + (to.x - from.x));
  else
    EXPECT_FLOAT_EQ(currentStripX(menu), stripX(c.page));
  // The remembered page changes on release, before any frame has run, while the strip and the
  // buttons catch up when the slide ends.
  h.up(0, to);
  EXPECT_EQ(g_nHelpPage, static_cast<uint32_t>(c.endPage));

  if (menu->GetHelpPopup().IsPageSliding()) {
    // While the strip slides, the buttons still show the old page and no new swipe starts.
    expectOnlyPageButtonOff(s, c.page);
    // A second swipe with another touch id and the same path. Were it accepted, a left swipe from
    // page 2 would end on page 4 instead of 3.
    h.down(1, from);
    h.move(1, to);
    h.up(1, to);
    EXPECT_EQ(g_nHelpPage, static_cast<uint32_t>(c.endPage));
    h.advance(CMenuHelpPopup::kPageSlideSeconds + 0.1f, kMenuFrame);
    EXPECT_FALSE(menu->GetHelpPopup().IsPageSliding());
  }
  EXPECT_FLOAT_EQ(currentStripX(menu), stripX(c.endPage));
  expectOnlyPageButtonOff(s, c.endPage);
}

// The cases turn on distance, edge and height: 200 units turn the page but 60 don't, pages 0 and 5
// are the ends of the strip, and y 950 lies below the area that takes swipes.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuHelpSwipe,
    ::testing::Values(SwipeCase{"LeftTurnsToTheNextPage", 2, 500, -200, true, 3},
                      SwipeCase{"RightTurnsToThePreviousPage", 2, 500, 200, true, 1},
                      SwipeCase{"ShortDragSnapsBack", 2, 500, -60, true, 2},
                      SwipeCase{"NothingBeforeTheFirstPage", 0, 500, 200, false, 0},
                      SwipeCase{"NothingAfterTheLastPage", 5, 500, -200, false, 5},
                      SwipeCase{"BelowThePagesIsNoSwipe", 2, 950, -200, false, 2}),
    [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

TEST(MenuHelp, CloseButtonAndBackKeyReturnToTheIdleMenu) {
  FrontendSession s;
  CSceneMenu* menu = openHelp(s, 1);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(s.tapItem(kMenuTagHelpClose));
  ASSERT_TRUE(s.runUntilMenuState(CSceneMenu::kStateIdle, 0.5f));
  EXPECT_EQ(menu->GetPopupNode(), nullptr);
  EXPECT_EQ(s.item(kMenuTagHelpPageFirst), nullptr);
  EXPECT_TRUE(s.item(kMenuTagHelp)->isEnabled());

  // Again, left with the back key while it is still falling in.
  ASSERT_TRUE(s.tapItem(kMenuTagHelp));
  // One frame is enough to enter the help state but far too short for the popup to land, so the
  // back key has to work during the fall.
  s.harness().step(kMenuFrame);
  ASSERT_EQ(menu->GetState(), CSceneMenu::kStateHelp);
  EXPECT_TRUE(s.harness().back());
  ASSERT_TRUE(s.runUntilMenuState(CSceneMenu::kStateIdle, 0.5f));
  EXPECT_EQ(menu->GetPopupNode(), nullptr);
  EXPECT_EQ(g_nHelpPage, 1u);  // remembered for the next visit
}
