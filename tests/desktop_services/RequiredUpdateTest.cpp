// A required update on the desktop: its button opens the download page and ends
// the game with a word on where the newer build is; the rate button only opens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "CSceneMenu.h"
#include "MenuOnlinePopups.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "platform/desktop/DesktopPlatformServices.h"
#include "platform/desktop/RequiredUpdate.h"
#include "support/Harness.h"
#include "support/TempDir.h"
#include "zidoda/BuildSettings.h"

using ::testing::HasSubstr;

namespace {

// Brings the game up to its menu with an opener that does nothing, so the tests judge a button by
// stderr and by whether the Director has ended.
class DesktopMenuUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    // Succeeds without opening anything, so no browser starts during a test.
    const std::string opener = tmp_.write("opener.sh", "#!/bin/sh\nexit 0\n");
    chmod(opener.c_str(), 0755);
    // Built here rather than in the class because the constructor needs the path of the script
    // just written.
    services_ = std::make_unique<desktop::DesktopPlatformServices>(opener);
    // Runs when a store page is opened; it captures this, so it sees options_ as they are at that
    // moment.
    services_->setStorePageOpened([this](const std::string& page) { desktop::EndForRequiredUpdate(options_, page); });
    options_.headless = true;  // no message box in a test
    harness_.boot();
    engine::FileUtils::instance().setResourceRoots({POGWUMP_SOURCE_ROOT, POGWUMP_GENERATED_ASSET_ROOT});
    // Runs frames for up to ten seconds until the menu is there; if it never comes, googletest
    // skips the test body.
    ASSERT_TRUE(harness_.runUntil([] { return menu() != nullptr; }, 10.0f));
    CMobPlatformServices::Install(services_.get());
  }
  // Clears the global pointer before the fixture's unique_ptr deletes the object.
  void TearDown() override { CMobPlatformServices::Install(nullptr); }

  static CSceneMenu* menu() {
    engine::Scene* scene = engine::Director::get().getRunningScene();
    // The cast gives null when the scene's first child is something else, which keeps the wait in
    // SetUp going.
    return scene && !scene->getChildren().empty() ? dynamic_cast<CSceneMenu*>(scene->getChildren().front())
                                                  : nullptr;
  }

  testsupport::TempDir tmp_;
  testsupport::Harness harness_{[] {
    testsupport::HarnessConfig config;
    config.resourceRoot = POGWUMP_GENERATED_ASSET_ROOT;
    return config;
  }()};
  DesktopOptions options_;
  std::unique_ptr<desktop::DesktopPlatformServices> services_;
};

}  // namespace

TEST_F(DesktopMenuUpdate, TheRequiredUpdatesButtonOpensTheDownloadPageAndEndsTheGame) {
  menu()->ShowNagPopup(kMenuPopupRequiredUpdate, CSceneMenu::kStateIdleEnter);
  // The popup's kind alone sets this, before any button is pressed.
  EXPECT_TRUE(desktop::RequiredUpdateShown());
  ::testing::internal::CaptureStderr();
  menu()->UpdateButtonCallback(nullptr);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(said, HasSubstr(std::string("the newer build is at ") + POGWUMP_WEB_STORE_PAGE_URL));
  EXPECT_THAT(said, HasSubstr("your progress is saved"));
  // One more frame runs before the Director is asked whether it has ended.
  harness_.step();
  EXPECT_TRUE(engine::Director::get().isEnded());
}

TEST_F(DesktopMenuUpdate, TheOptionalUpdateAndTheRatePopupOnlyOpenTheStorePage) {
  for (eMenuPopup kind : {kMenuPopupOptionalUpdate, kMenuPopupRate}) {
    menu()->ShowNagPopup(kind, CSceneMenu::kStateIdleEnter);
    // Must be false for both kinds, or opening the page could be taken for a required update.
    EXPECT_FALSE(desktop::RequiredUpdateShown());
    ::testing::internal::CaptureStderr();
    if (kind == kMenuPopupRate)
      menu()->PopupRateCallback(nullptr);
    else
      menu()->UpdateButtonCallback(nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    harness_.step();
    EXPECT_FALSE(engine::Director::get().isEnded());
    // The menu is reused in the next round, so the update popup is hidden first.
    if (kind != kMenuPopupRate) menu()->HideNagPopup();
  }
}
