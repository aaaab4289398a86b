// The menu on the desktop: a required update's button opens the download page and
// ends the game with a word on where the newer build is, the rate button only
// opens; the support button of the settings opens a mail with a tracking id.
#include <gmock/gmock.h>
#include <gtest/gtest.h>


#include "scenes/CSceneMenu.h"
#include "scenes/CSceneSettings.h"
#include "globals/Globals.h"
#include "popups/MenuOnlinePopups.h"
#include "engine/Director.h"
#include "desktop_services/RecordingOpener.h"
#include "engine/FileUtils.h"
#include "platform/desktop/DesktopPlatformServices.h"
#include "platform/desktop/RequiredUpdate.h"
#include "support/Harness.h"
#include "support/TempDir.h"
#include "zidoda/BuildSettings.h"

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

namespace {

// Boots the game headless as far as its menu and gives the platform services a recording script
// for an opener, so that a test can call a button's callback directly.
class DesktopMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda reads options_ through this when a page opens, not now, so the headless flag set
    // on the next line still counts.
    services_.setStorePageOpened([this](const std::string& page) { desktop::EndForRequiredUpdate(options_, page); });
    options_.headless = true;  // no message box in a test
    harness_.boot();
    engine::FileUtils::instance().setResourceRoots({POGWUMP_SOURCE_ROOT, POGWUMP_GENERATED_ASSET_ROOT});
    // A fatal failure in SetUp makes googletest skip the test body, which is why the tests use
    // menu() without a null check.
    ASSERT_TRUE(harness_.runUntil([] { return menu() != nullptr; }, 10.0f));
    CMobPlatformServices::Install(&services_);
  }
  // services_ dies with the fixture, so the global pointer to it is cleared first.
  void TearDown() override { CMobPlatformServices::Install(nullptr); }

  // The first address the opener got (bounded wait).
  std::string firstOpened() const {
    const std::vector<std::string> urls = opener_.opened(1);
    // On a timeout the list is empty; the empty string then fails the caller's matcher, where
    // front() would be undefined.
    return urls.empty() ? "" : urls.front();
  }

  // Looked up afresh on each call: null while no scene runs, the scene has no children, or its
  // first child is not the menu.
  static CSceneMenu* menu() {
    engine::Scene* scene = engine::Director::get().getRunningScene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<CSceneMenu*>(scene->getChildren().front())
                                                  : nullptr;
  }

  // Members are built in this order: opener_ writes its script into tmp_, and services_ takes the
  // script's path from opener_.
  testsupport::TempDir tmp_;
  testsupport::Harness harness_{[] {
    testsupport::HarnessConfig config;
    config.resourceRoot = POGWUMP_GENERATED_ASSET_ROOT;
    return config;
  }()};
  desktoptest::RecordingOpener opener_{tmp_};
  desktop::DesktopPlatformServices services_{opener_.program()};
  DesktopOptions options_;
};

}  // namespace

TEST_F(DesktopMenu, TheRequiredUpdatesButtonOpensTheDownloadPageAndEndsTheGame) {
  menu()->ShowNagPopup(kMenuPopupRequiredUpdate, CSceneMenu::kStateIdleEnter);
  EXPECT_TRUE(desktop::RequiredUpdateShown());
  ::testing::internal::CaptureStderr();
  menu()->UpdateButtonCallback(nullptr);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(said, HasSubstr(std::string("the newer build is at ") + POGWUMP_WEB_STORE_PAGE_URL));
  EXPECT_THAT(said, HasSubstr("your progress is saved"));
  // The end is looked for only after one more frame has run.
  harness_.step();
  EXPECT_TRUE(engine::Director::get().isEnded());
}

TEST_F(DesktopMenu, TheOptionalUpdateAndTheRatePopupOnlyOpenTheStorePage) {
  for (eMenuPopup kind : {kMenuPopupOptionalUpdate, kMenuPopupRate}) {
    menu()->ShowNagPopup(kind, CSceneMenu::kStateIdleEnter);
    EXPECT_FALSE(desktop::RequiredUpdateShown());
    ::testing::internal::CaptureStderr();
    if (kind == kMenuPopupRate)
      menu()->PopupRateCallback(nullptr);
    else
      menu()->UpdateButtonCallback(nullptr);
    // Nothing on stderr means that the farewell of a required update was not printed for these two
    // kinds.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    harness_.step();
    EXPECT_FALSE(engine::Director::get().isEnded());
    // Takes the update popup down before the next round shows the rate popup on the same menu.
    if (kind != kMenuPopupRate) menu()->HideNagPopup();
  }
}

TEST_F(DesktopMenu, TheSupportButtonOpensAMailWithAFreshTrackingId) {
  engine::Scene* settings = CSceneSettings::scene();
  ASSERT_NE(settings, nullptr);
  menu()->addChild(settings, 5000);
  // scene() returns a wrapper scene, and the settings window is its first child.
  auto* window = dynamic_cast<CSceneSettings*>(settings->getChildren().front());
  ASSERT_NE(window, nullptr);
  window->onSupportButtonCallback(nullptr);
  ASSERT_TRUE(harness_.runUntil([&] { return window->GetState() == CSceneSettings::kStateSupport; }, 2.0f));
  EXPECT_THAT(g_szSupportGUID, MatchesRegex("[0-9A-F]{32}"));
  const std::string mail = firstOpened();
  EXPECT_THAT(mail, testing::StartsWith(std::string("mailto:") + POGWUMP_SUPPORT_EMAIL));
  // Ties the mail to the id in the global; hex digits need no %-encoding, so the id appears there
  // unchanged.
  EXPECT_THAT(mail, HasSubstr(std::string("Tracking%20ID%3a%20") + g_szSupportGUID));
}
