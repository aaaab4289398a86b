// The share popup over a summary, against a real JVM with the recording
// ZidOdaHelper: each channel logs its analytics event and reaches the Java side
// with the game's own texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "HelperRecorder.h"
#include "PopupFixture.h"
#include "engine/Menu.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobAnalytics.h"
#include "zidoda/MobUrl.h"

namespace {

const std::string kStorePage = POGWUMP_STORE_PAGE_URL;
const std::string kShareLine = "Pogwump is addicting fun. Crush zibbles before they take over " + kStorePage;

std::string encoded(const std::string& text) {
  char* out = MobUrlEncode(text.c_str());
  std::string result = out;
  std::free(out);
  return result;
}

// The recorder returns its log split at line feeds; texts with line feeds compare
// as one joined log.
std::string joinedCalls() {
  std::string all;
  for (const std::string& line : javatest::takeCalls()) all += (all.empty() ? "" : "\n") + line;
  return all;
}

class ShareTest : public PopupTest {
 protected:
  void SetUp() override {
    if (!javatest::startWithHelper()) return;
    PopupTest::SetUp();
    analytics_ = std::make_unique<CMobAnalytics>();
    ASSERT_TRUE(analytics_->init(POGWUMP_ANALYTICS_KEY));
    g_pAnalytics = analytics_.get();
  }
  void TearDown() override { g_pAnalytics = nullptr; }

  // A lost story level's summary, counted to the end, then its share button.
  void openShare(bool canSendMessage) {
    g_eGameMode = eGameModeStory;
    g_nGameLevel[eGameModeStory] = 4;
    g_nHealthLeft = 0;
    g_nDeadZibbles = 3;
    ASSERT_TRUE(popups().OpenLevelSummary(0, 0));
    ASSERT_TRUE(h_.runUntil([&] { return popups().Summary().GetStep() == CSummaryPopup::kStepDone; }, 30.0f));
    tap(popups().Summary().GetButton(CGamePopups::kTagShare));
    h_.step();
    ASSERT_EQ(takeChoices(), std::vector<eGamePopupChoice>{eGamePopupChoice::Share});
    javatest::reset();
    if (canSendMessage) javatest::setAnswer("CanSendMessage", "true");
    ASSERT_TRUE(popups().OpenSharePopup());
    EXPECT_EQ(javatest::takeCalls(), std::vector<std::string>{"CanSendMessage"});
  }
  engine::MenuItem* shareButton(int tag) { return button(popups().SharePopup(), tag); }

  std::unique_ptr<CMobAnalytics> analytics_;
};

}  // namespace

TEST_F(ShareTest, EachChannelLogsItsEventAndHandsOverTheGamesTexts) {
  openShare(true);
  finishDrop();
  const std::string facebook = "&app_id=" POGWUMP_FACEBOOK_APP_ID "&redirect_uri=" POGWUMP_STORE_REDIRECT_URL
                               "&link=" POGWUMP_PRODUCT_URL "&picture=" POGWUMP_SHARE_IMAGE_URL
                               "&name=Pogwump&description=" +
                               kShareLine;
  const std::string emailBody =
      "Check out this addicting game called Pogwump.\n\nIt's fun to play!\n\nDownload it here:\n\n" + kStorePage;
  const struct {
    int tag;
    std::string calls;
  } channels[] = {
      {CGamePopups::kTagShareFacebook, "LogEventWithParam|Share|Share|Facebook\nSendFacebook|" + encoded(facebook)},
      {CGamePopups::kTagShareTwitter, "LogEventWithParam|Share|Share|Twitter\nSendTwitter|" + kShareLine},
      {CGamePopups::kTagShareEmail,
       "LogEventWithParam|Share|Share|Email\nSendEmail|Come play Pogwump|" + emailBody + "|"},  // no recipient
      {CGamePopups::kTagShareText, "LogEventWithParam|Share|Share|Text\nComposeMessage|" + kShareLine},
  };
  for (const auto& channel : channels) {
    SCOPED_TRACE(channel.tag);
    tap(shareButton(channel.tag));
    h_.step();
    EXPECT_EQ(joinedCalls(), channel.calls);
    EXPECT_NE(popups().SharePopup(), nullptr);  // stays open
    EXPECT_TRUE(takeChoices().empty());
  }
}

TEST_F(ShareTest, PressesWhileItFallsDoNothing) {
  openShare(true);
  h_.advance(0.3f);
  tap(shareButton(CGamePopups::kTagShareTwitter));
  tap(shareButton(CGamePopups::kTagShareClose));
  h_.step();
  EXPECT_TRUE(javatest::takeCalls().empty());
  EXPECT_NE(popups().SharePopup(), nullptr);
  EXPECT_TRUE(takeChoices().empty());
}

// The text-message button waits for a device that can send messages; closing the
// popup gives the summary back its buttons as they were: no next level after a
// lost one.
TEST_F(ShareTest, ClosingGivesTheSummaryBackItsButtonsAsTheyWere) {
  openShare(false);
  const CSummaryPopup& summary = popups().Summary();
  EXPECT_FALSE(shareButton(CGamePopups::kTagShareText)->isEnabled());
  EXPECT_TRUE(shareButton(CGamePopups::kTagShareEmail)->isEnabled());
  EXPECT_EQ(popups().SharePopup()->getZOrder(), 6000);
  EXPECT_FALSE(summary.GetMenu()->isEnabled());
  for (int tag = 0; tag < 4; ++tag) EXPECT_FALSE(summary.GetButton(tag)->isEnabled()) << tag;
  finishDrop();

  tap(shareButton(CGamePopups::kTagShareText));
  h_.step();
  EXPECT_TRUE(javatest::takeCalls().empty());

  tap(shareButton(CGamePopups::kTagShareClose));
  h_.step();
  EXPECT_EQ(takeChoices(), std::vector<eGamePopupChoice>{eGamePopupChoice::ShareClosed});
  EXPECT_FALSE(popups().IsShortSummaryShown());
  EXPECT_EQ(popups().SharePopup(), nullptr);
  EXPECT_NE(scene_->shade(), nullptr);  // the summary's shade stays
  EXPECT_TRUE(summary.GetMenu()->isEnabled());
  EXPECT_TRUE(summary.GetButton(CGamePopups::kTagHome)->isEnabled());
  EXPECT_TRUE(summary.GetButton(CGamePopups::kTagShare)->isEnabled());
  EXPECT_TRUE(summary.GetButton(CGamePopups::kTagReplay)->isEnabled());
  EXPECT_FALSE(summary.GetButton(CGamePopups::kTagNext)->isEnabled());
}
