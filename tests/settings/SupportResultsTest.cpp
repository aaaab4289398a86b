// What a support file granted, shown in the settings window's message box: the
// rate button opens the store page and returns to idle half a second later, not
// now returns at once, and the back key still closes the window. Against a real
// JVM with the recording ZidOdaHelper.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scenes/CSceneMenu.h"
#include "scenes/CSceneSettings.h"
#include "FrontendSession.h"
#include "globals/Globals.h"
#include "HelperRecorder.h"
#include "popups/MenuButtonTags.h"
#include "SettingsWindow.h"
#include "engine/LabelBMFont.h"
#include "engine/MenuItem.h"
#include "engine/Slider.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobAnalytics.h"

using frontendtest::FrontendSession;
using frontendtest::kMenuFrame;
using namespace settingstest;

namespace {

const char kGrantText[] = "Added 5 crystals\nCrystals now set to 17";

// Puts the settings window up from the menu with its results box showing kGrantText, handed in
// directly with no support file read. analytics_ is declared before s_, so it is destroyed after
// the session.
class SupportResults : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!javatest::startWithHelper()) return;
    analytics_ = std::make_unique<CMobAnalytics>();
    ASSERT_TRUE(analytics_->init(POGWUMP_ANALYTICS_KEY));
    s_ = std::make_unique<FrontendSession>();
    // The game's own analytics object goes back in place for its shutdown to delete.
    gameAnalytics_ = g_pAnalytics;
    // Swapped after the session is made, since the game has put its own object here by then, and
    // before the menu opens, so that what is logged from here on goes to the object initialised
    // above.
    g_pAnalytics = analytics_.get();
    s_->openMenu();
    ASSERT_TRUE(s_->tapItem(kMenuTagSettings));
    ASSERT_TRUE(s_->runUntilMenuState(CSceneMenu::kStateSettings, 0.5f));
    h().step(kMenuFrame);
    window_ = openWindow();
    ASSERT_NE(window_, nullptr);
    window_->ShowSupportResults(kGrantText);
    ASSERT_EQ(window_->GetState(), CSceneSettings::kStateSupportFileResults);
    // Drops the helper calls made while the window was being opened, so takeCalls lists what the
    // test itself causes.
    javatest::reset();
  }
  // Runs before the members are destroyed. Left in place, the pointer would have the game's
  // shutdown delete the object that analytics_ owns, and it would be deleted twice.
  void TearDown() override { g_pAnalytics = gameAnalytics_; }
  testsupport::Harness& h() { return s_->harness(); }
  const CSettingsMessageBox& box() const { return window_->GetMessageBox(); }
  // Two buttons and a slider stand for the window's controls: locked while the box is open,
  // working again in the idle state.
  void expectWindowWorks(bool bWorks) {
    EXPECT_EQ(windowItem(CSceneSettings::kTagSupport)->isEnabled(), bWorks);
    EXPECT_EQ(windowItem(CSceneSettings::kTagClose)->isEnabled(), bWorks);
    EXPECT_EQ(windowSlider(CSceneSettings::kTagSfxSlider)->isEnabled(), bWorks);
  }

  std::unique_ptr<CMobAnalytics> analytics_;
  CMobAnalytics* gameAnalytics_ = nullptr;
  std::unique_ptr<FrontendSession> s_;
  // Not owned. It must not be used once the window has closed, so the back key test asks
  // openWindow again.
  CSceneSettings* window_ = nullptr;
};

}  // namespace

TEST_F(SupportResults, TheBoxShowsTheGrantOverTheLockedWindow) {
  ASSERT_TRUE(box().IsOpen());
  EXPECT_EQ(box().GetTitle()->getString(), "SUPPORT RESOLUTION");
  EXPECT_EQ(box().GetText()->getString(), kGrantText);
  // The button row sits 172 x 1.2 below the centre.
  EXPECT_NEAR(designPosition(box().GetOkay()).y, 718, 1);
  // Around the centre at 384, 512 the row lies at 512 + 206.4 = 718.4, within the 1 allowed, and
  // the buttons stand 160 to either side: 224 and 544.
  EXPECT_NEAR(designPosition(box().GetOkay()).x, 224, 1);
  EXPECT_NEAR(designPosition(box().GetCancel()).x, 544, 1);
  expectWindowWorks(false);
}

TEST_F(SupportResults, RateOpensTheStorePageAndIsIdleHalfASecondLater) {
  ASSERT_TRUE(tapCentre(h(), box().GetOkay()));
  EXPECT_FALSE(box().IsOpen());
  // The tap itself closes the box and sets the entering state; the logged event and the page
  // request, in that order, are looked for after the next frame.
  EXPECT_EQ(window_->GetState(), CSceneSettings::kStateRateEnter);
  h().step(kMenuFrame);
  EXPECT_EQ(javatest::takeCalls(),
            (std::vector<std::string>{"LogEvent|SupportRate_App", std::string("OpenURL|") + POGWUMP_STORE_PAGE_URL}));
  h().advance(0.45f, kMenuFrame);
  EXPECT_EQ(window_->GetState(), CSceneSettings::kStateRate);
  // 0.45 + 0.1 s passes the half second, and the extra step gives the window a frame to act on it.
  h().advance(0.1f, kMenuFrame);
  h().step(kMenuFrame);
  EXPECT_EQ(window_->GetState(), CSceneSettings::kStateIdle);
  expectWindowWorks(true);
}

TEST_F(SupportResults, NotNowReturnsToIdleAtOnce) {
  ASSERT_TRUE(tapCentre(h(), box().GetCancel()));
  EXPECT_FALSE(box().IsOpen());
  h().step(kMenuFrame);
  EXPECT_EQ(window_->GetState(), CSceneSettings::kStateIdle);
  expectWindowWorks(true);
  EXPECT_TRUE(javatest::takeCalls().empty());
}

TEST_F(SupportResults, TheBackKeyClosesTheWindowWithTheBoxOpen) {
  ASSERT_TRUE(h().back());
  // The flag is up as soon as the key is handled; that the window is gone is checked after the
  // frames run by runUntilMenuState.
  EXPECT_TRUE(CSceneSettings::s_bTimeToRemoveScene);
  ASSERT_TRUE(s_->runUntilMenuState(CSceneMenu::kStateIdle, 0.5f));
  EXPECT_EQ(openWindow(), nullptr);
  EXPECT_TRUE(s_->item(kMenuTagPlayNow)->isEnabled());
}
