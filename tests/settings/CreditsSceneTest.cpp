// The credits, reached from the settings window over the menu: the list rising
// from below the bottom bar to under the top bar in 20 s, over and over, and the
// way back to the menu with a one-second fade.
#include <gtest/gtest.h>

#include "scenes/CSceneCredits.h"
#include "scenes/CSceneMenu.h"
#include "scenes/CSceneSettings.h"
#include "FrontendSession.h"
#include "globals/Globals.h"
#include "popups/MenuButtonTags.h"
#include "SettingsWindow.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/MenuItem.h"
#include "zidoda/MobLayout.h"

using frontendtest::FrontendSession;
using frontendtest::kMenuFrame;
using namespace settingstest;

namespace {

CSceneCredits* credits() { return dynamic_cast<CSceneCredits*>(FrontendSession::runningLayer()); }

float scrollY() { return credits()->GetScrollNode()->getPositionY(); }

class Credits : public ::testing::Test {
 protected:
  void SetUp() override {
    s_.openMenu();
    ASSERT_TRUE(s_.tapItem(kMenuTagSettings));
    ASSERT_TRUE(s_.runUntilMenuState(CSceneMenu::kStateSettings, 0.5f));
    h().step(kMenuFrame);
    opened_ = h().elapsed();
    ASSERT_TRUE(tapCentre(h(), windowItem(CSceneSettings::kTagCredits)));
    // The settings window and the menu under it fade out in 0.4 s.
    ASSERT_TRUE(h().runUntil([] { return credits() && !engine::Director::get().isInTransition(); }, 0.6f));
    EXPECT_GE(h().elapsed() - opened_, 0.4);
    EXPECT_FALSE(g_bShowCreditsButton);
  }
  testsupport::Harness& h() { return s_.harness(); }

  FrontendSession s_;
  double opened_ = 0;
};

}  // namespace

TEST_F(Credits, RowsRiseFromBelowTheBottomToUnderTheTopBarEveryTwentySeconds) {
  using namespace ZidOda;
  const auto& rows = credits()->GetScrollNode()->getChildren();
  ASSERT_EQ(rows.size(), 14u);
  EXPECT_STREQ(static_cast<engine::LabelBMFont*>(rows.front())->getString().c_str(), "ART / DESIGN");
  // The last row sits 104 above the list's end, in the scroll node's design space.
  EXPECT_FLOAT_EQ(static_cast<float>(g_nHeight) - rows.back()->getPositionY(),
                  static_cast<float>(MobScaleCoord(CSceneCredits::kListEnd - 104, g_fPosScaleY)));

  const float bottom = -CSceneCredits::kScrollStartOffset * g_fPosScaleY;
  const float top = static_cast<float>(MobScaleCoord(CSceneCredits::kListEnd - 96, g_fPosScaleY));
  // The scroll started with the fade-in; it ends under the top bar within 20 s.
  EXPECT_EQ(credits()->GetState(), CSceneCredits::kStateScrolling);
  ASSERT_TRUE(h().runUntil([] { return credits()->GetState() == CSceneCredits::kStateScrollStart; }, 20.0f));
  EXPECT_FLOAT_EQ(scrollY(), top);
  h().step(1.0f / 60);  // and starts again from the bottom
  EXPECT_NEAR(scrollY(), bottom, 1.0f);
  EXPECT_EQ(credits()->GetState(), CSceneCredits::kStateScrolling);
  h().advance(10.0f);
  EXPECT_NEAR(scrollY(), (bottom + top) / 2, 2.0f);
  ASSERT_TRUE(h().runUntil([] { return credits()->GetState() == CSceneCredits::kStateScrollStart; }, 10.1f));
  EXPECT_FLOAT_EQ(scrollY(), top);
}

TEST_F(Credits, TheBackKeyFadesToTheMenuInOneSecond) {
  h().advance(1.0f);
  ASSERT_TRUE(h().back());
  const double pressed = h().elapsed();
  ASSERT_TRUE(h().runUntil([&] { return s_.menu() && !engine::Director::get().isInTransition(); }, 1.5f));
  EXPECT_GE(h().elapsed() - pressed, 1.0 - 1e-3);
  EXPECT_TRUE(s_.runUntilMenuState(CSceneMenu::kStateIdle));
}

TEST_F(Credits, TheBackButtonPressedTwiceLeavesOnce) {
  CSceneCredits* scene = credits();
  ASSERT_TRUE(s_.tapItem(1));
  ASSERT_TRUE(s_.tapItem(1));
  EXPECT_EQ(scene->GetState(), CSceneCredits::kStateLeaving);
  ASSERT_TRUE(h().runUntil([&] { return s_.menu() && !engine::Director::get().isInTransition(); }, 1.1f));
  EXPECT_TRUE(s_.runUntilMenuState(CSceneMenu::kStateIdle));
}
