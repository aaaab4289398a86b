// The menu's status, update and news flow and the rate popup, played headless
// against the local file service.
#include <cstring>
#include <functional>
#include <string>

#include "CloudSession.h"
#include "popups/MenuButtonTags.h"
#include "popups/MenuOnlinePopups.h"
#include "engine/FileUtils.h"
#include "engine/MenuItem.h"
#include "support/ContentMirror.h"
#include "support/FakeAdPlatform.h"
#include "zidoda/CMobAds.h"
#include "engine/LabelBMFont.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobMenu.h"
#include "zidoda/MobTime.h"
#include "StreamServer.h"

namespace cloudtest {
namespace {

using S = CSceneMenu;

// Each test boots a fresh game, because the session member is constructed before SetUp runs. What
// a test sets or stores therefore lands after the boot. It has to be in place before toMenu runs
// the frames that lead into the menu's check.
class CloudMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    // The software lines are weighed against this build. With 5, "software,forced,6" asks for an
    // update, while "software,forced,4" is already met.
    std::strcpy(g_szBuildVersion, "5");
    // A real picture, so that the news popup can show it. The test with broken.png covers the
    // other case.
    c.store("news_7.png", testsupport::TempDir::read(testsupport::testSourceDir() + "cloud/news.png"));
  }
  // Stores both files the check reads. The status opens with "online", without which the menu does
  // not go on to the update file. extraStatus follows directly, so it must hold whole lines with
  // their own line ends. Call this before the menu is reached.
  void online(const std::string& update, const std::string& extraStatus = "") {
    c.store("and_status.txt", "online\n" + extraStatus);
    c.store("and_update.txt", update);
  }
  // Runs to the menu and through its check; true once it has reached `state`.
  bool checkEndsIn(int state) {
    // EXPECT rather than ASSERT, since a gtest ASSERT can only return from a void function. A
    // failure is noted and the wait below still runs.
    EXPECT_TRUE(c.toMenu());
    return c.menuIn(state);
  }
  std::vector<std::string> targets() {
    std::vector<std::string> out;
    for (const FileService::Request& r : c.service.requests()) out.push_back(r.target);
    return out;
  }
  // Compares the whole target, so only the download itself counts. The query that looks a file up
  // carries the name inside its where clause and does not match.
  bool asked(const std::string& name) {
    for (const std::string& t : targets())
      if (t == "/files/" + name) return true;
    return false;
  }

  CloudSession c;
};

TEST_F(CloudMenu, WithoutNetworkTheMenuIsIdleAtOnceAndNothingIsAsked) {
  // With 0 the platform answers no to every question, as asked++ < 0 never holds.
  c.platform.reachableCalls = 0;
  ASSERT_TRUE(checkEndsIn(S::kStateIdle));
  EXPECT_TRUE(c.service.requests().empty());
}

// With one yes to give, the first question finds 0 < 1 and the second 1 < 1, so the network is
// gone by the time the check starts. The progress window has to be down while the box is up, and
// the okay button has to take the box away and free the menu.
TEST_F(CloudMenu, ANetworkLostBeforeTheCheckShowsTheNoInternetBox) {
  c.platform.reachableCalls = 1;  // yes at activation, no when the check starts
  ASSERT_TRUE(checkEndsIn(S::kStateNoInternetPopup));
  ASSERT_NE(c.menu()->GetMessageBox().pMessage, nullptr);
  EXPECT_EQ(c.menu()->GetProgressWindow().pNode, nullptr);
  ASSERT_TRUE(c.tap(kMessageBoxOkayTag));
  EXPECT_TRUE(c.menuIn(S::kStateIdle));
  EXPECT_EQ(c.menu()->GetMessageBox().pWindow, nullptr);
}

// The content is mirrored without the picture of a button, and the resource roots are switched
// before the menu loads. The menu must not stay in the popup state here, as there would be no okay
// button to tap and so no way out.
TEST_F(CloudMenu, ANoInternetBoxThatCannotBeBuiltLeavesTheMenuFree) {
  testsupport::TempDir content;
  testsupport::MirrorContentWithout(POGWUMP_GENERATED_ASSET_ROOT, content.path(), "ui_btn_back_up.");
  engine::FileUtils::instance().setResourceRoots({POGWUMP_SOURCE_ROOT, content.path()});
  c.platform.reachableCalls = 1;  // yes at activation, no when the check starts
  ASSERT_TRUE(checkEndsIn(S::kStateIdle));
  EXPECT_EQ(c.menu()->GetMessageBox().pWindow, nullptr);
  ASSERT_NE(c.session->item(kMenuTagPlayNow), nullptr);
  EXPECT_TRUE(c.session->item(kMenuTagPlayNow)->isEnabled());
}

TEST_F(CloudMenu, AStatusWithoutOnlineOrTooSlowEndsIdleWithoutUpdateCheck) {
  c.store("and_status.txt", "version,1\n");
  // Build 5 would be offered this update if the check went on, so ending idle shows that the
  // missing "online" stopped it.
  c.store("and_update.txt", "software,optional,9\n");
  ASSERT_TRUE(c.toMenu());
  // Stops in the waiting state first, as the progress window and its label can only be looked at
  // while the wait lasts.
  ASSERT_TRUE(c.menuIn(S::kStateCheckOnlineStatus, 1.0f));
  EXPECT_NE(c.menu()->GetProgressWindow().pNode, nullptr);
  EXPECT_EQ(c.menu()->GetProgressWindow().pLabel->getString(), "CHECKING SERVER STATUS");
  ASSERT_TRUE(c.menuIn(S::kStateIdle));
  EXPECT_EQ(c.menu()->GetProgressWindow().pNode, nullptr);
  EXPECT_FALSE(asked("and_update.txt"));
  EXPECT_EQ(g_dwCheckForUpdateTime, 0u);
}

// The held query never answers, so only the time limit can end the wait. The two waits follow on
// from each other: still waiting after 19.5 s, idle by 20.5 s, which puts the limit at about 20 s
// of game time.
TEST_F(CloudMenu, AStatusSlowerThanTwentySecondsIsGivenUpAndTheMenuIsFree) {
  c.service.hold("/v1/files/query.json?key=" POGWUMP_CLOUD_APP_KEY "&where={\"name\":\"and_status.txt\"}");
  ASSERT_TRUE(c.toMenu());
  ASSERT_TRUE(c.menuIn(S::kStateCheckOnlineStatus, 1.0f));
  EXPECT_FALSE(c.menuIn(S::kStateIdle, 19.5f));
  EXPECT_TRUE(c.menuIn(S::kStateIdle, 1.0f));
  EXPECT_EQ(c.menu()->GetProgressWindow().pNode, nullptr);
  ASSERT_NE(c.session->item(kMenuTagPlayNow), nullptr);
  EXPECT_TRUE(c.session->item(kMenuTagPlayNow)->isEnabled());
  c.service.release();
}

// The game as built, with no application key and no service named: the menu
// comes up idle at once, with no server check on screen.
TEST(CloudMenuUnconfigured, NoServiceMeansNoServerCheck) {
  if (POGWUMP_CLOUD_APP_KEY[0]) GTEST_SKIP() << "this build names an application key";
  CloudPlatform platform;  // the network is reachable
  frontendtest::FrontendSession session;
  CMobPlatformServices::Install(&platform);
  bool checked = false;
  // The predicate looks at the state before each frame and remembers whether one between the first
  // and last check state was seen. Looking only at the end would miss a check that came and went.
  // The range test relies on the order of the state values.
  const bool idle = session.harness().runUntil(
      [&] {
        CSceneMenu* menu = session.menu();
        if (menu && menu->GetState() >= S::kStateCheckOnlineStatusEnter &&
            menu->GetState() <= S::kStateCheckForUpdateExit)
          checked = true;
        return menu && menu->GetState() == S::kStateIdle;
      },
      10.0f, frontendtest::kMenuFrame);
  // Taken out before the local platform object goes out of scope, so that no pointer to it is left
  // behind.
  CMobPlatformServices::Install(nullptr);
  EXPECT_TRUE(idle);
  EXPECT_FALSE(checked);
  EXPECT_FALSE(g_pAppcelerator->IsBusy());
}

// One update file and what the menu must make of it. osMajor stands in for the device's system
// version and is set after the boot. recorded tells whether the check counts as done: a required
// update leaves the time at 0, even when no popup may be shown for it.
struct UpdateCase {
  const char* name;
  const char* update;
  int osMajor;
  int popup;      // kind shown, or -1
  bool recorded;  // g_dwCheckForUpdateTime set
};

class CloudMenuUpdate : public CloudMenu, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(CloudMenuUpdate, PopupsByBuildAndMinimumVersion) {
  const UpdateCase& t = GetParam();
  g_nOSMajor = t.osMajor;
  online(t.update);
  ASSERT_TRUE(c.toMenu());
  // The check can end in two ways, idle or with a popup up, so the wait accepts either and the
  // expectations below tell which one it was.
  ASSERT_TRUE(c.runUntil([&] { return c.menu()->GetState() == S::kStateIdle || c.menu()->IsPopupShown(); }));
  c.harness().step(frontendtest::kMenuFrame);
  EXPECT_EQ(c.menu()->GetNagPopup(), t.popup);
  EXPECT_EQ(g_dwCheckForUpdateTime != 0, t.recorded);
  EXPECT_EQ(c.menu()->GetProgressWindow().pNode, nullptr);
  if (t.popup == kMenuPopupRequiredUpdate) {
    EXPECT_EQ(c.session->item(kNagPopupCloseTag), nullptr);  // cannot be closed
    ASSERT_TRUE(c.tap(kNagPopupUpdateTag));
    ASSERT_FALSE(c.platform.opened.empty());
    EXPECT_EQ(c.platform.opened.back(), POGWUMP_STORE_PAGE_URL);
    // Going to the store does not close a required update, so the player comes back to the same
    // popup.
    EXPECT_TRUE(c.menu()->IsPopupShown());
  }
  if (t.popup == kMenuPopupOptionalUpdate) {
    ASSERT_TRUE(c.tap(kNagPopupCloseTag));
    ASSERT_TRUE(c.menuIn(S::kStateIdle));
    EXPECT_FALSE(c.menu()->IsPopupShown());
    EXPECT_TRUE(c.menu()->GetMainMenu()->isEnabled());  // the menu works again
  }
}

// Against build 5: forced 6 is newer and gives the required popup, but with system version -1 the
// same line shows nothing. Forced 4 is already met, so optional 7 decides and gives the popup that
// can be closed. A file with no software line shows nothing and still records the time.
INSTANTIATE_TEST_SUITE_P(
    Builds, CloudMenuUpdate,
    ::testing::Values(UpdateCase{"required", "software,forced,6\n", 1, kMenuPopupRequiredUpdate, false},
                      UpdateCase{"requiredBelowMinimum", "software,forced,6\n", -1, kMenuPopupNone, false},
                      UpdateCase{"optional", "software,forced,4\nsoftware,optional,7\n", 1, kMenuPopupOptionalUpdate,
                                 true},
                      UpdateCase{"noneAnnounced", "version,3\n", 1, kMenuPopupNone, true}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

// Data number 4 is above the current 0, so the file is copied to level_data/level_pack.txt and the
// number rises to 4. The save is read before the check runs, so a difference afterwards shows that
// the new number was written out.
TEST_F(CloudMenu, NewDataRaisesTheDataBuildAndIsSaved) {
  g_nDataBuildNum = 0;
  c.store("level_pack.txt", "new level data");
  online("data,4,level_pack.txt,copy,level_data\n");
  const std::string before = c.saved("pogwump.dat");
  ASSERT_TRUE(checkEndsIn(S::kStateIdle));
  EXPECT_EQ(g_nDataBuildNum, 4);
  EXPECT_NE(c.saved("pogwump.dat"), before);
  EXPECT_EQ(c.saved("level_data/level_pack.txt"), "new level data");
}

// lastSeen is the news number seen before, and goButton tells whether the line carries a link and
// so needs a second button.
struct NewsCase {
  const char* name;
  const char* line;
  int lastSeen;
  bool shown, goButton;
};

class CloudMenuNews : public CloudMenu, public ::testing::WithParamInterface<NewsCase> {};

TEST_P(CloudMenuNews, NewerNewsIsShownOnceWithItsButtons) {
  const NewsCase& t = GetParam();
  g_nLastNewsNum = t.lastSeen;
  online("version,1\n", t.line);
  ASSERT_TRUE(checkEndsIn(t.shown ? S::kStateShowNewsPopup : S::kStateIdle));
  EXPECT_EQ(g_nLastNewsNum, 7);
  EXPECT_EQ(c.menu()->GetGenericPopup().pNode != nullptr, t.shown);
  if (!t.shown) return;
  // 79200 is a day less two hours (86400 - 7200), so after news the daily rate popup is held back
  // for two more hours.
  EXPECT_EQ(g_dwRatePopupTime, GetTimeInSeconds() - 79200);
  EXPECT_EQ(c.session->item(kGenericPopupGoTag) != nullptr, t.goButton);
  ASSERT_NE(c.session->item(kGenericPopupCloseTag), nullptr);
  // Both buttons must close the popup and free the menu, but only the go button may open a URL,
  // and only once.
  ASSERT_TRUE(c.tap(t.goButton ? kGenericPopupGoTag : kGenericPopupCloseTag));
  ASSERT_TRUE(c.menuIn(S::kStateIdle));
  EXPECT_EQ(c.menu()->GetGenericPopup().pNode, nullptr);
  if (t.goButton) {
    ASSERT_EQ(c.platform.opened.size(), 1u);
    EXPECT_EQ(c.platform.opened[0], "https://pogwump.invalid/promo");
  }
}

// News 7 is newer than 6 and is shown, with a go button only for link_news. With 7 already seen,
// the menu goes straight to idle.
INSTANTIATE_TEST_SUITE_P(
    News, CloudMenuNews,
    ::testing::Values(NewsCase{"newerWithoutLink", "news,7,news_7.png,news\n", 6, true, false},
                      NewsCase{"newerWithLink", "link_news,7,news_7.png,news,https://pogwump.invalid/promo\n", 6, true,
                               true},
                      NewsCase{"alreadySeen", "news,7,news_7.png,news\n", 7, false, false}),
    [](const ::testing::TestParamInfo<NewsCase>& info) { return std::string(info.param.name); });

// The link points to a local file. The popup and its go button still appear, and tapping closes
// the popup as usual, but no URL reaches the platform.
TEST_F(CloudMenu, ANewsLinkThePlatformMayNotOpenIsNotOpened) {
  g_nLastNewsNum = 0;
  online("version,1\n", "link_news,7,news_7.png,news,file:///data/pogwump.dat\n");
  ASSERT_TRUE(checkEndsIn(S::kStateShowNewsPopup));
  ASSERT_TRUE(c.tap(kGenericPopupGoTag));
  ASSERT_TRUE(c.menuIn(S::kStateIdle));
  EXPECT_TRUE(c.platform.opened.empty());
}

TEST_F(CloudMenu, ANewsPictureThatCannotBeShownIsSkipped) {
  g_nLastNewsNum = 0;
  c.store("broken.png", "not a picture");
  online("version,1\n", "news,9,broken.png,news\n");
  ASSERT_TRUE(checkEndsIn(S::kStateIdle));
  EXPECT_EQ(c.menu()->GetGenericPopup().pNode, nullptr);
  EXPECT_EQ(g_nLastNewsNum, 0);  // not counted as seen
}

// Start-up popups come one at a time: after the check the menu is idle, and a
// menu ad that is due waits for the player to idle there.
TEST_F(CloudMenu, AMenuInterstitialThatIsDueNeverFollowsTheCheckAtOnce) {
  adstest::FakeAdNetworks networks;
  networks.readyInterstitials = kMobAdProvider_Millennial;
  g_nLevelReached = 1;
  // Sets the rate popup's daily clock to now, so that it is not due and cannot come up in place of
  // the ad.
  g_dwRatePopupTime = GetTimeInSeconds();
  c.store("and_status.txt", "version,1\n");  // not online: the check ends at once
  ASSERT_TRUE(c.toMenu());
  g_dwShowMenuInterstitialAdTimer = 0;  // due, the launch's clock set aside
  ASSERT_TRUE(c.menuIn(S::kStateCheckOnlineStatus, 1.0f));
  ASSERT_TRUE(c.menuIn(S::kStateIdle));
  EXPECT_TRUE(c.session->item(kMenuTagPlayNow)->isEnabled());
  // The two waits follow on from each other, so the ad has to come between 25 and 35 s of idling,
  // although it was due from the start.
  EXPECT_FALSE(c.menuIn(S::kStateShowInterstitial, 25.0f));
  EXPECT_TRUE(c.menuIn(S::kStateShowInterstitial, 10.0f));
}

TEST_F(CloudMenu, ANagPopupThatCannotBeBuiltLeavesTheMenuFree) {
  testsupport::TempDir content;
  testsupport::MirrorContentWithout(POGWUMP_GENERATED_ASSET_ROOT, content.path(), "ui_window_update.");
  engine::FileUtils::instance().setResourceRoots({POGWUMP_SOURCE_ROOT, content.path()});
  online("software,forced,6\n");  // a required update, whose window is missing
  ASSERT_TRUE(checkEndsIn(S::kStateIdle));
  // Shows that the check got as far as the update file, so the idle menu comes from the failed
  // popup and not from a check that ended early.
  EXPECT_TRUE(asked("and_update.txt"));
  EXPECT_FALSE(c.menu()->IsPopupShown());
  EXPECT_EQ(c.menu()->GetNagPopup(), kMenuPopupNone);
  EXPECT_EQ(c.menu()->GetNagPopupNodes().pNode, nullptr);
  // Looks through the whole scene for a node at the popups' depth, so that a half-built popup left
  // on screen is found too.
  EXPECT_EQ(c.harness().find([](engine::Node* n) { return n->getZOrder() == kMenuOnlinePopupZ; }), nullptr);
  ASSERT_NE(c.session->item(kMenuTagPlayNow), nullptr);
  EXPECT_TRUE(c.session->item(kMenuTagPlayNow)->isEnabled());
}

TEST_F(CloudMenu, TheRatePopupComesAfterThirtySecondsIdleOnceADay) {
  c.platform.reachableCalls = 0;  // no check: straight to idle
  // Exactly a day back, so the popup is due and only the idle time holds it off. It must be absent
  // after 29 s and there by 31 s.
  g_dwRatePopupTime = GetTimeInSeconds() - 86400;
  ASSERT_TRUE(checkEndsIn(S::kStateIdle));
  // No network is involved: frames without the real pause.
  const auto idleUntil = [&](const std::function<bool()>& pred, float seconds) {
    return c.harness().runUntil(pred, seconds, frontendtest::kMenuFrame);
  };
  EXPECT_FALSE(idleUntil([&] { return c.menu()->IsPopupShown(); }, 29.0f));
  ASSERT_TRUE(idleUntil([&] { return c.menu()->IsPopupShown(); }, 2.0f));
  EXPECT_EQ(c.menu()->GetNagPopup(), kMenuPopupRate);
  EXPECT_EQ(c.menu()->GetNagPopupNodes().pTitle->getString(), "LIKE OUR GAME?");
  ASSERT_TRUE(c.tap(kNagPopupRateTag));
  ASSERT_TRUE(c.menuIn(S::kStateIdle));
  EXPECT_EQ(c.platform.opened.back(), POGWUMP_STORE_PAGE_URL);
  EXPECT_EQ(c.platform.events.back(), "Rate_App");
  // Not again the same day.
  EXPECT_FALSE(idleUntil([&] { return c.menu()->IsPopupShown(); }, 65.0f));

  // After news the clock is set so that it comes two hours (7200 s) later.
  g_dwRatePopupTime = GetTimeInSeconds() - 79200;
  EXPECT_FALSE(idleUntil([&] { return c.menu()->IsPopupShown(); }, 31.0f));
  g_dwRatePopupTime -= 7200;  // two hours on
  EXPECT_TRUE(idleUntil([&] { return c.menu()->IsPopupShown(); }, 31.0f));
}

// The update file trickles in from a slow server, one byte every 300 ms.
class CloudMenuSlowUpdate : public CloudMenu {
 protected:
  // The six data lines have 38 bytes each, 228 in all, and at 300 ms a byte take over a minute,
  // far longer than these tests wait. Status and query are answered at once. Only the query's
  // answer for the update file is replaced, so that it points to the slow server. All six numbers
  // are above data build 0, so a line that was acted on would show.
  void SetUp() override {
    CloudMenu::SetUp();
    g_nDataBuildNum = 0;
    std::string update;
    for (int i = 1; i <= 6; ++i) update += "data," + std::to_string(i) + ",level_pack.txt,copy,level_data\n";
    c.store("and_status.txt", "online\n");
    c.store("level_pack.txt", "new level data");
    slow.serveSlowly("/slow/and_update.txt", update, std::chrono::milliseconds(300));
    c.service.route("/v1/files/query.json?key=" POGWUMP_CLOUD_APP_KEY "&where={\"name\":\"and_update.txt\"}", 200,
                    FileService::QueryAnswer("and_update.txt", slow.url("/slow/and_update.txt")));
  }
  // Once the menu waits for the update: the saves as they are then.
  void untilUpdating() {
    ASSERT_TRUE(c.toMenu());
    ASSERT_TRUE(c.menuIn(S::kStateCheckForUpdate, 5.0f));
    EXPECT_EQ(c.menu()->GetProgressWindow().pLabel->getString(), "UPDATING GAME");
    // Read only now, so that whatever the boot and the way to the menu wrote is already in them
    // and a later difference comes from the update.
    save = c.saved("pogwump.dat");
    backup = c.saved("backup_pogwump.dat");
  }
  // The menu works again, nothing was recorded, and the saves are as they were.
  void expectFreeAndUnchanged() {
    // Shared by both ways of leaving the wait. The client must be idle too, not just the menu, and
    // the update time stays 0 so that the broken-off check does not count as done.
    EXPECT_EQ(c.menu()->GetProgressWindow().pNode, nullptr);
    EXPECT_TRUE(c.menu()->GetMainMenu()->isEnabled());
    EXPECT_FALSE(g_pAppcelerator->IsBusy());
    EXPECT_EQ(g_nDataBuildNum, 0);
    EXPECT_EQ(g_dwCheckForUpdateTime, 0u);
    EXPECT_EQ(c.saved("pogwump.dat"), save);
    EXPECT_EQ(c.saved("backup_pogwump.dat"), backup);
  }

  StreamServer slow;
  std::string save, backup;
};

TEST_F(CloudMenuSlowUpdate, TheWaitEndsAtTheDeadline) {
  // Set before the menu starts its check, so that the limit applies to the update's sequence. The
  // wait must still be on after 2.5 s and over by 3.5 s.
  g_pAppcelerator->SetSequenceTimeLimit(3.0f);
  untilUpdating();
  EXPECT_FALSE(c.menuIn(S::kStateIdle, 2.5f));
  ASSERT_TRUE(c.menuIn(S::kStateIdle, 1.0f));
  expectFreeAndUnchanged();
  // At 300 ms a byte, three seconds bring about ten bytes, less than one line, so no file named in
  // the update may have been fetched.
  EXPECT_FALSE(asked("level_pack.txt"));
}

TEST_F(CloudMenuSlowUpdate, TheBackKeyLeavesTheWait) {
  untilUpdating();
  // Pressed in the middle of the download. Half a second is far less than the file needs, so only
  // the key can have ended the wait.
  c.harness().back();
  ASSERT_TRUE(c.menuIn(S::kStateIdle, 0.5f));
  expectFreeAndUnchanged();
  // A second of frames: nothing that still arrives takes the menu back.
  c.harness().runUntil([] { return false; }, 1.0f, frontendtest::kMenuFrame);
  EXPECT_EQ(c.menu()->GetState(), S::kStateIdle);
}

// The same way out one step earlier, while the status query is held and has no answer. The client
// must drop the request rather than stay busy until the twenty seconds are up.
TEST_F(CloudMenu, TheBackKeyLeavesTheStatusWait) {
  c.service.hold("/v1/files/query.json?key=" POGWUMP_CLOUD_APP_KEY "&where={\"name\":\"and_status.txt\"}");
  ASSERT_TRUE(c.toMenu());
  ASSERT_TRUE(c.menuIn(S::kStateCheckOnlineStatus, 1.0f));
  c.harness().back();
  ASSERT_TRUE(c.menuIn(S::kStateIdle, 0.5f));
  EXPECT_EQ(c.menu()->GetProgressWindow().pNode, nullptr);
  EXPECT_FALSE(g_pAppcelerator->IsBusy());
  EXPECT_EQ(g_dwCheckForUpdateTime, 0u);
  c.service.release();
}

}  // namespace
}  // namespace cloudtest
