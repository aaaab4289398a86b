// The support button against a real JVM with the recording ZidOdaHelper: a new
// tracking id, the e-mail with its exact subject and body to the support address,
// and the id kept for the next opening once the window has saved it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "scenes/CSceneMenu.h"
#include "scenes/CSceneSettings.h"
#include "save/CSettings.h"
#include "FrontendSession.h"
#include "globals/Globals.h"
#include "HelperRecorder.h"
#include "popups/MenuButtonTags.h"
#include "SettingsWindow.h"
#include "engine/MenuItem.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/ZidOdaPlatform.h"

using frontendtest::FrontendSession;
using frontendtest::kMenuFrame;
using namespace settingstest;

namespace {

const std::string kRule(42, '-');

std::string expectedBody(const std::string& guid, const std::string& os, const std::string& coinsCrystals,
                         const std::string& country) {
  return std::string(8, '\n') + kRule + "\nPlease do not remove the info below\n" + kRule + "\nTracking ID: " + guid +
         "\nv" + g_szVersion + "-" + g_szBuildVersion + "\n" + os + "\n" + coinsCrystals + "\n" + country + "\n" +
         ZidOda::g_szModelName + "\n" + kRule + "\n\n\n";
}

// The recorder splits its log at line feeds; the e-mail is compared as one text.
std::string joinedCalls() {
  std::string all;
  for (const std::string& line : javatest::takeCalls()) all += (all.empty() ? "" : "\n") + line;
  return all;
}

class SupportEmail : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!javatest::startWithHelper()) return;
    s_ = std::make_unique<FrontendSession>();
    s_->openMenu();
    ASSERT_TRUE(s_->tapItem(kMenuTagSettings));
    ASSERT_TRUE(s_->runUntilMenuState(CSceneMenu::kStateSettings, 0.5f));
    s_->harness().step(kMenuFrame);
    ASSERT_NE(openWindow(), nullptr);
    javatest::reset();
  }
  void pressSupport() {
    ASSERT_TRUE(tapCentre(s_->harness(), windowItem(CSceneSettings::kTagSupport)));
    EXPECT_EQ(openWindow()->GetState(), CSceneSettings::kStateSupportEnter);
    s_->harness().step(kMenuFrame);
  }
  std::unique_ptr<FrontendSession> s_;
};

}  // namespace

TEST_F(SupportEmail, CarriesANewTrackingIdAndTheFactsToTheSupportAddress) {
  javatest::setAnswer("GenerateGUID", "1f2e-3d4c-5b6a");
  javatest::setAnswer("GetOSVersionString", "4.4.2");
  javatest::setAnswer("GetCountryCode", "NZ");
  g_nCoins = 48879;   // BEEF
  g_nCrystals = 250;  // FA
  std::strcpy(g_szSupportGUID, "OLDID");
  pressSupport();
  EXPECT_STREQ(g_szSupportGUID, "1F2E3D4C5B6A");

  // The helper's queries, then the e-mail.
  const std::string calls = joinedCalls();
  const std::string email = std::string("SendEmail|Pogwump Support [Tracking ID: 1F2E3D4C5B6A]|") +
                            expectedBody("1F2E3D4C5B6A", "4.4.2", "BEEF-FA", "NZ") + "|" + POGWUMP_SUPPORT_EMAIL;
  ASSERT_GE(calls.size(), email.size());
  EXPECT_EQ(calls.substr(calls.size() - email.size()), email);
  EXPECT_EQ(calls.find("SendEmail"), calls.rfind("SendEmail"));  // once

  // A short pause, then the window is idle again.
  EXPECT_EQ(openWindow()->GetState(), CSceneSettings::kStateSupport);
  const double sent = s_->harness().elapsed();
  ASSERT_TRUE(s_->harness().runUntil(
      [] { return openWindow()->GetState() == CSceneSettings::kStateIdle; }, 1.0f, kMenuFrame));
  EXPECT_NEAR(s_->harness().elapsed() - sent, 0.4 + 2 * kMenuFrame, kMenuFrame);

  // Closing saves the id for the next opening.
  ASSERT_TRUE(s_->harness().back());
  std::strcpy(g_szSupportGUID, "");
  ASSERT_TRUE(CSettings().LoadBinary("pogwump.dat"));
  EXPECT_STREQ(g_szSupportGUID, "1F2E3D4C5B6A");
}

TEST_F(SupportEmail, WithoutAnswersTheDefaultsAreSentAndNoIdIsKept) {
  g_nCoins = 0;
  g_nCrystals = 0;
  std::strcpy(g_szSupportGUID, "OLDID");
  pressSupport();
  EXPECT_STREQ(g_szSupportGUID, "");
  const std::string calls = joinedCalls();
  const std::string email = std::string("SendEmail|Pogwump Support [Tracking ID: ]|") +
                            expectedBody("", "4.0.0", "0-0", "") + "|" + POGWUMP_SUPPORT_EMAIL;
  ASSERT_GE(calls.size(), email.size());
  EXPECT_EQ(calls.substr(calls.size() - email.size()), email);
}
