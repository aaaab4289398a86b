// The settings window's support loop against the local file service: the file
// named after the tracking id is fetched when the window opens, its grant applied,
// saved and shown, and the id cleared once the file has been handled; without a
// file or an answer the id stays.
#include <cstring>
#include <string>

#include "scenes/CSceneSettings.h"
#include "CloudSession.h"
#include "popups/MenuButtonTags.h"
#include "SettingsWindow.h"
#include "engine/LabelBMFont.h"
#include "engine/MenuItem.h"
#include "zidoda/BuildSettings.h"

namespace cloudtest {
namespace {

constexpr const char* kGuid = "0123456789ABCDEF0123456789ABCDEF";

class CloudSupport : public ::testing::Test {
 protected:
  // To the idle menu, a tracking id in place, then the settings window opened.
  CSceneSettings* openSettings() {
    EXPECT_TRUE(c.toMenu());
    EXPECT_TRUE(c.menuIn(CSceneMenu::kStateIdle));
    std::snprintf(g_szSupportGUID, sizeof g_szSupportGUID, "%s", kGuid);
    EXPECT_TRUE(c.tap(kMenuTagSettings));
    c.runUntil([] { return settingstest::openWindow() != nullptr; }, 1.0f);
    return settingstest::openWindow();
  }
  bool settingsIn(int state, float seconds = 12.0f) {
    return c.runUntil([&] { return settingstest::openWindow() && settingstest::openWindow()->GetState() == state; },
                      seconds);
  }

  CloudSession c;
};

TEST_F(CloudSupport, AGrantIsAppliedSavedShownAndEndsTheLoop) {
  c.store(std::string(kGuid) + ".txt", "add_crystals,5\n");
  CSceneSettings* window = openSettings();
  ASSERT_NE(window, nullptr);
  g_nCrystals = 12;
  const std::string before = c.saved("pogwump.dat");
  ASSERT_TRUE(settingsIn(CSceneSettings::kStateSupportFileResults));
  EXPECT_EQ(g_nCrystals, 17);
  EXPECT_EQ(g_szSupportGUID[0], '\0');
  EXPECT_NE(c.saved("pogwump.dat"), before);  // saved with the id cleared
  ASSERT_NE(window->GetMessageBox().GetText(), nullptr);
  EXPECT_EQ(window->GetMessageBox().GetText()->getString(), "Added 5 crystals\nCrystals now set to 17");
  EXPECT_EQ(window->GetMessageBox().GetTitle()->getString(), "SUPPORT RESOLUTION");

  // The okay (rate) button opens the store page.
  ASSERT_TRUE(settingstest::tapCentre(c.harness(), window->GetMessageBox().GetOkay()));
  ASSERT_TRUE(settingsIn(CSceneSettings::kStateIdle, 2.0f));
  EXPECT_EQ(c.platform.opened.back(), POGWUMP_STORE_PAGE_URL);
  EXPECT_EQ(c.platform.events.back(), "SupportRate_App");
}

TEST_F(CloudSupport, AFileOfSwitchesOnlyActsOnceAndEndsTheLoop) {
  c.store(std::string(kGuid) + ".txt", "keychain,2\n");  // resets progress, grants nothing
  ASSERT_NE(openSettings(), nullptr);
  g_nCoins = 500;
  ASSERT_TRUE(settingsIn(CSceneSettings::kStateIdle));
  EXPECT_EQ(g_nCoins, 0);
  EXPECT_EQ(g_szSupportGUID[0], '\0');
  EXPECT_FALSE(settingstest::openWindow()->GetMessageBox().IsOpen());

  // Opened again: nothing is fetched, the progress made since stays.
  ASSERT_TRUE(settingstest::tapCentre(c.harness(), settingstest::windowItem(CSceneSettings::kTagClose)));
  ASSERT_TRUE(c.menuIn(CSceneMenu::kStateIdle, 2.0f));
  g_nCoins = 501;
  ASSERT_TRUE(c.tap(kMenuTagSettings));
  ASSERT_TRUE(settingsIn(CSceneSettings::kStateIdle, 1.0f));
  c.runUntil([] { return false; }, 1.0f);
  EXPECT_EQ(g_nCoins, 501);
  EXPECT_EQ(settingstest::openWindow()->GetState(), CSceneSettings::kStateIdle);
}

TEST_F(CloudSupport, NoFileOrNoAnswerInTenSecondsKeepsTheTrackingId) {
  ASSERT_NE(openSettings(), nullptr);  // the service has no file for the id
  ASSERT_TRUE(settingsIn(CSceneSettings::kStateIdle));
  EXPECT_STREQ(g_szSupportGUID, kGuid);
  EXPECT_FALSE(settingstest::openWindow()->GetMessageBox().IsOpen());

  // Closed and opened again with the service stalled: given up after 10 s.
  ASSERT_TRUE(settingstest::tapCentre(c.harness(), settingstest::windowItem(CSceneSettings::kTagClose)));
  ASSERT_TRUE(c.menuIn(CSceneMenu::kStateIdle, 2.0f));
  c.service.hold("/v1/files/query.json?key=" POGWUMP_CLOUD_APP_KEY "&where={\"name\":\"" + std::string(kGuid) +
                 ".txt\"}");
  ASSERT_TRUE(c.tap(kMenuTagSettings));
  ASSERT_TRUE(settingsIn(CSceneSettings::kStateSupportFile, 1.0f));
  EXPECT_FALSE(settingsIn(CSceneSettings::kStateIdle, 9.5f));
  EXPECT_TRUE(settingsIn(CSceneSettings::kStateIdle, 1.0f));
  EXPECT_STREQ(g_szSupportGUID, kGuid);
  c.service.release();
}

// The game as built, with no application key and no service named: the window
// opens idle, asks nothing and keeps the tracking id.
TEST(CloudSupportUnconfigured, NoServiceMeansNoSupportCheck) {
  if (POGWUMP_CLOUD_APP_KEY[0]) GTEST_SKIP() << "this build names an application key";
  CloudPlatform platform;  // the network is reachable
  frontendtest::FrontendSession session;
  CMobPlatformServices::Install(&platform);
  ASSERT_NE(session.openMenu(), nullptr);
  std::snprintf(g_szSupportGUID, sizeof g_szSupportGUID, "%s", kGuid);
  ASSERT_TRUE(session.tapItem(kMenuTagSettings));
  bool checked = false;
  session.harness().runUntil(
      [&] {
        CSceneSettings* window = settingstest::openWindow();
        if (window && window->GetState() >= CSceneSettings::kStateSupportFileEnter) checked = true;
        return false;
      },
      1.0f, frontendtest::kMenuFrame);
  CMobPlatformServices::Install(nullptr);
  ASSERT_NE(settingstest::openWindow(), nullptr);
  EXPECT_FALSE(checked);
  EXPECT_EQ(settingstest::openWindow()->GetState(), CSceneSettings::kStateIdle);
  EXPECT_STREQ(g_szSupportGUID, kGuid);
}

}  // namespace
}  // namespace cloudtest
