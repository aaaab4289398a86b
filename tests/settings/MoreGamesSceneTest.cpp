// More Games, reached from the main menu: the 2 x 2 window moving one game per
// arrow press, holding an arrow jumping to that end, installed games marked and
// locked (against a real JVM with the recording ZidOdaHelper), a game press, and
// the way back to the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/CSceneMenu.h"
#include "scenes/CSceneMoreGames.h"
#include "FrontendSession.h"
#include "ads/GameAdTable.h"
#include "globals/Globals.h"
#include "HelperRecorder.h"
#include "popups/MenuButtonTags.h"
#include "SettingsWindow.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/MenuItem.h"
#include "engine/SpriteFrameCache.h"
#include "zidoda/CMobMenu.h"
#include "support/ContentMirror.h"
#include "support/FakeAdPlatform.h"
#include "zidoda/BuildSettings.h"
#include "support/TempDir.h"

using frontendtest::FrontendSession;
using frontendtest::kMenuFrame;
using namespace settingstest;

namespace {

// Looks only at direct children of the running layer and skips hidden labels, so games outside the
// 2 x 2 window must have their banners hidden for the totals in the tests to hold.
int installedLabelsShown() {
  int shown = 0;
  for (engine::Node* child : FrontendSession::runningLayer()->getChildren()) {
    auto* label = dynamic_cast<engine::LabelBMFont*>(child);
    if (label && label->isVisible() && label->getString() == "INSTALLED") ++shown;
  }
  return shown;
}

// Null while another scene runs, so it also serves as the arrival check in open().
CSceneMoreGames* moreGames() { return dynamic_cast<CSceneMoreGames*>(FrontendSession::runningLayer()); }

class MoreGames : public ::testing::Test {
 protected:
  // A failed ASSERT in here returns only from open(), and the test body still goes on.
  void open() {
    s_.openMenu();
    ASSERT_TRUE(s_.tapItem(kMenuTagMoreGames));
    ASSERT_TRUE(h().runUntil([] { return moreGames() && !engine::Director::get().isInTransition(); }, 0.5f));
    h().step();
  }
  testsupport::Harness& h() { return s_.harness(); }
  engine::MenuItem* item(int tag) { return s_.item(tag); }
  // Table indices of the games shown, in grid order.
  std::vector<int> shownGames() {
    std::vector<int> shown;
    // A button's tag is kButtonTagFirst plus its table row. Rows without a button, such as this
    // game's own, give null and are skipped, so the result holds table rows and not button
    // positions.
    for (int k = 0; k < kNumGameAds; ++k) {
      engine::MenuItem* button = item(CSceneMoreGames::kButtonTagFirst + k);
      if (button && button->isVisible()) shown.push_back(k);
    }
    return shown;
  }
  // Keeps one finger on the arrow's centre for 0.1 s longer than kHoldSeconds, without moving it,
  // then lifts it. The arrow must exist, as it is used without a null check.
  void hold(int tag) {
    engine::MenuItem* arrow = item(tag);
    const engine::Size size = arrow->getContentSize();
    const engine::Vec2 centre = arrow->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    h().down(0, centre);
    h().advance(CMobMenu::kHoldSeconds + 0.1f);
    h().up(0, centre);
  }

  FrontendSession s_;
};

}  // namespace

TEST_F(MoreGames, ArrowsMoveTheWindowOneGameAtATimeBetweenTheEnds) {
  open();
  CSceneMoreGames* scene = moreGames();
  // Rows 0 to 27 without this game leave 27 buttons. The window shows four, so its first place can
  // go no further than 27 - 4 = 23.
  EXPECT_EQ(scene->GetAdPageMax(), 23);
  // This game (row 3) is not offered.
  EXPECT_EQ(item(CSceneMoreGames::kButtonTagFirst + g_nOurGameAd), nullptr);
  EXPECT_EQ(shownGames(), (std::vector<int>{0, 1, 2, 4}));
  EXPECT_FALSE(item(CSceneMoreGames::kTagLeftArrow)->isEnabled());
  EXPECT_TRUE(item(CSceneMoreGames::kTagRightArrow)->isEnabled());
  // Grid places: (232, 320), (536, 320), (232, 712), (536, 712).
  const engine::Vec2 last = designPosition(item(CSceneMoreGames::kButtonTagFirst + 4));
  // Row 4 is the fourth button because row 3 has none, so it takes the last grid place.
  EXPECT_NEAR(last.x, 536, 1);
  EXPECT_NEAR(last.y, 712, 1);

  ASSERT_TRUE(tapCentre(h(), item(CSceneMoreGames::kTagRightArrow)));
  EXPECT_EQ(shownGames(), (std::vector<int>{1, 2, 4, 5}));
  EXPECT_TRUE(item(CSceneMoreGames::kTagLeftArrow)->isEnabled());
  // Thirty presses are more than the 22 still possible from page 1. The surplus ones land on an
  // arrow disabled at the end and must not push the page past 23.
  for (int i = 0; i < 30; ++i) tapCentre(h(), item(CSceneMoreGames::kTagRightArrow));
  EXPECT_EQ(scene->GetAdPage(), 23);
  EXPECT_EQ(shownGames(), (std::vector<int>{24, 25, 26, 27}));
  EXPECT_FALSE(item(CSceneMoreGames::kTagRightArrow)->isEnabled());
  ASSERT_TRUE(tapCentre(h(), item(CSceneMoreGames::kTagLeftArrow)));
  EXPECT_EQ(scene->GetAdPage(), 22);
}

TEST_F(MoreGames, HoldingAnArrowJumpsToThatEnd) {
  open();
  // A plain press would only reach page 1, so page 23 shows that the hold was recognised.
  hold(CSceneMoreGames::kTagRightArrow);
  EXPECT_EQ(moreGames()->GetAdPage(), 23);
  EXPECT_FALSE(item(CSceneMoreGames::kTagRightArrow)->isEnabled());
  hold(CSceneMoreGames::kTagLeftArrow);
  EXPECT_EQ(moreGames()->GetAdPage(), 0);
}

TEST_F(MoreGames, APressedGameIsChosenAndTheSceneIsIdleAgainAfterAPause) {
  open();
  // The press only records the choice and sets the enter state. The next frame moves on to
  // kStateInstallApp, which falls back to idle by itself within 0.3 s.
  ASSERT_TRUE(tapCentre(h(), item(CSceneMoreGames::kButtonTagFirst + 2)));
  EXPECT_EQ(moreGames()->GetChosenGame(), 2);
  EXPECT_EQ(moreGames()->GetState(), CSceneMoreGames::kStateInstallAppEnter);
  h().step();
  EXPECT_EQ(moreGames()->GetState(), CSceneMoreGames::kStateInstallApp);
  ASSERT_TRUE(h().runUntil([] { return moreGames()->GetState() == CSceneMoreGames::kStateIdle; }, 0.3f));
}

TEST_F(MoreGames, InstalledGamesCarryTheBannerAndCannotBePressed) {
  // If the helper can't be started, the body ends here and none of the checks below run.
  if (!javatest::startWithHelper()) return;
  // Set before open(), because the scene asks about the first four games while it is being opened.
  javatest::setAnswer("IsAppInstalled", "true");
  open();
  for (int k : {0, 1, 2, 4}) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(item(CSceneMoreGames::kButtonTagFirst + k)->isEnabled());
  }
  EXPECT_EQ(installedLabelsShown(), 4);
  // The question went with the games' package ids.
  std::vector<std::string> asked;
  for (const std::string& call : javatest::takeCalls())
    if (call.rfind("IsAppInstalled|", 0) == 0) asked.push_back(call);
  // At least four, since a game may be asked about more than once. The last question must be for
  // row 4, the last game in the window.
  ASSERT_GE(asked.size(), 4u);
  EXPECT_EQ(asked.back(), std::string("IsAppInstalled|") + g_sGameAdInfo[4].szPackage);
  // tapCentre() returns true for any node that exists, even a disabled one. Only the idle state
  // checked next shows that the press was ignored.
  ASSERT_TRUE(tapCentre(h(), item(CSceneMoreGames::kButtonTagFirst + 0)));
  EXPECT_EQ(moreGames()->GetState(), CSceneMoreGames::kStateIdle);
  // Not installed: pressable, no banner.
  javatest::reset();
  // Moving the window makes the scene ask again for the games now shown, rows 1, 2, 4 and 5. With
  // the "true" answer gone, the banners of the rows that stay in view must go as well.
  ASSERT_TRUE(tapCentre(h(), item(CSceneMoreGames::kTagRightArrow)));
  EXPECT_TRUE(item(CSceneMoreGames::kButtonTagFirst + 5)->isEnabled());
  EXPECT_EQ(installedLabelsShown(), 0);
}

TEST_F(MoreGames, TheBackKeyReturnsToTheMenuAtOnceAndDropsTheGameSheets) {
  open();
  ASSERT_TRUE(h().back());
  // The key only sets the waiting state; the menu takes over during the next frame, without a
  // fade.
  EXPECT_EQ(moreGames()->GetState(), CSceneMoreGames::kStateSceneChangeWait);
  h().step(kMenuFrame);
  EXPECT_NE(s_.menu(), nullptr);
  EXPECT_FALSE(engine::Director::get().isInTransition());
  EXPECT_FALSE(engine::SpriteFrameCache::instance().isSheetLoaded(
      std::string(ZidOda::g_szAppSheetResDir) + "/ui_btn_ads_1.plist"));
  EXPECT_TRUE(s_.runUntilMenuState(CSceneMenu::kStateIdle));
}

TEST_F(MoreGames, AMissingSheetLeavesOutOnlyItsGamesAndTheWayBackStays) {
  // Sheet 2 holds the pictures of the games g08-g14 (table rows 7-13).
  testsupport::TempDir content;
  // The dot ending the prefix limits the match to the files of sheet 2.
  testsupport::MirrorContentWithout(POGWUMP_GENERATED_ASSET_ROOT, content.path(), "ui_btn_ads_2.");
  engine::FileUtils::instance().setResourceRoots({content.path()});
  open();
  CSceneMoreGames* scene = moreGames();
  ASSERT_NE(scene, nullptr);
  // 27 buttons less the seven of sheet 2 leave 20, and the last page becomes 20 - 4 = 16.
  EXPECT_EQ(scene->GetNumButtons(), 20);
  EXPECT_EQ(scene->GetAdPageMax(), 16);
  EXPECT_EQ(item(CSceneMoreGames::kButtonTagFirst + 7), nullptr);
  EXPECT_EQ(shownGames(), (std::vector<int>{0, 1, 2, 4}));
  hold(CSceneMoreGames::kTagRightArrow);
  EXPECT_EQ(shownGames(), (std::vector<int>{24, 25, 26, 27}));
  EXPECT_FALSE(item(CSceneMoreGames::kTagRightArrow)->isEnabled());
  // Across the gap: rows 6 and 14 are neighbours now.
  for (int i = 0; i < 12; ++i) tapCentre(h(), item(CSceneMoreGames::kTagLeftArrow));
  EXPECT_EQ(shownGames(), (std::vector<int>{5, 6, 14, 15}));

  ASSERT_NE(item(1), nullptr);  // the back button
  ASSERT_TRUE(tapCentre(h(), item(1)));
  h().step(kMenuFrame);
  EXPECT_NE(s_.menu(), nullptr);
}

TEST_F(MoreGames, WithoutAnyOfItsPicturesTheSceneStillLeavesByTheBackKey) {
  testsupport::TempDir content;
  testsupport::MirrorContentWithout(POGWUMP_GENERATED_ASSET_ROOT, content.path(), "ui_btn_");
  s_.openMenu();
  // The menu was opened with the full content; only now are the pictures taken away, and the scene
  // is put up directly instead of through the menu's button.
  engine::FileUtils::instance().setResourceRoots({content.path()});
  engine::Director::get().replaceScene(CSceneMoreGames::scene());
  h().step(kMenuFrame);
  ASSERT_NE(moreGames(), nullptr);
  EXPECT_EQ(moreGames()->GetNumButtons(), 0);
  engine::FileUtils::instance().setResourceRoots({POGWUMP_GENERATED_ASSET_ROOT});  // for the menu
  ASSERT_TRUE(h().back());
  h().step(kMenuFrame);
  EXPECT_NE(s_.menu(), nullptr);
}

TEST_F(MoreGames, AGamesButtonOpensItsStorePageThroughTheRedirectAndRecordsIt) {
  // Created before the scene opens, so that the fake is in place when the press asks for the store
  // page.
  adstest::FakeServices services;
  open();
  ASSERT_TRUE(tapCentre(h(), item(CSceneMoreGames::kButtonTagFirst + 4)));
  h().step(kMenuFrame);
  ASSERT_EQ(services.opened.size(), 1u);
  // Row 4 is button position 3, so the code expected here shows that the game is looked up by
  // table row and not by position.
  EXPECT_EQ(services.opened[0], std::string(POGWUMP_STORE_REDIRECT_URL) + "redirect_mobile_store.asp?GC=" +
                                    g_sGameAdInfo[4].szCode + "&MC=google");
  EXPECT_EQ(services.events.back(), std::string("Redirect|Game|") + g_sGameAdInfo[4].szCode);
}
