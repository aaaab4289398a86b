// Sharing, the store page and the support id on the desktop: each becomes a web
// or mailto: address for the desktop's opener, and nothing is dropped in silence.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/GameShare.h"
#include "desktop_services/RecordingOpener.h"
#include "platform/desktop/DesktopPlatformServices.h"
#include "support/TempDir.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobSocial.h"
#include "zidoda/MobPlatformQueries.h"

using desktop::DesktopPlatformServices;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::UnorderedElementsAre;

namespace {

// A desktop whose opener notes each address it gets.
class RecordingDesktop : public ::testing::Test {
 protected:
  // Sharing calls reach the services through the global pointer, so it is set for each test and
  // cleared before services_ is destroyed.
  void SetUp() override { CMobPlatformServices::Install(&services_); }
  void TearDown() override { CMobPlatformServices::Install(nullptr); }

  std::vector<std::string> opened(size_t count) const { return opener_.opened(count); }

  // The order matters: the script is written into tmp_, and services_ is built with the script's
  // path.
  testsupport::TempDir tmp_;
  desktoptest::RecordingOpener opener_{tmp_};
  DesktopPlatformServices services_{opener_.program()};
};

const std::string kWebStore = POGWUMP_WEB_STORE_PAGE_URL;

// %-encoding of every byte but letters, digits and "-_.~".
std::string encoded(const std::string& text) {
  std::string out;
  // Unsigned, so that a byte such as 0xC3 gives "%c3"; a negative char would be widened to
  // "ffffffc3" and cut off by the buffer.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // Room for the percent sign, two digits and the ending zero; the digits are lower case, so
      // ":" becomes "%3a".
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02x", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace

TEST_F(RecordingDesktop, EachShareOpensItsSharePageWithTheGamesTextsAndTheWebStorePage) {
  ShareGame(eShareFacebook);
  ShareGame(eShareTwitter);
  ShareGame(eShareEmail);
  // The openers run side by side: their lines come in any order.
  const std::string line = "Pogwump is addicting fun. Crush zibbles before they take over " + kWebStore;
  // Waits for three lines and compares whole addresses, so a missing field, a changed order of
  // fields or a different encoding fails.
  EXPECT_THAT(opened(3),
              UnorderedElementsAre(
                  "https://www.facebook.com/dialog/feed?app_id=" + encoded(POGWUMP_FACEBOOK_APP_ID) +
                      "&redirect_uri=" + encoded(POGWUMP_STORE_REDIRECT_URL) + "&link=" +
                      encoded(POGWUMP_PRODUCT_URL) + "&picture=" + encoded(POGWUMP_SHARE_IMAGE_URL) +
                      "&name=Pogwump&description=" + encoded(line),
                  "https://twitter.com/intent/tweet?text=" + encoded(line),
                  "mailto:?subject=Come%20play%20Pogwump&body=" +
                      encoded("Check out this addicting game called Pogwump.\r\n\r\nIt's fun to play!\r\n\r\n"
                              "Download it here:\r\n\r\n" + kWebStore)));
}

TEST_F(RecordingDesktop, TheStorePageOpensAsItsWebPageAndOtherStoreLinksSayWhyNot) {
  ::testing::internal::CaptureStderr();
  // The game's own store address is exchanged for the web store page, which a desktop browser can
  // show.
  CMobSocial::OpenURL(POGWUMP_STORE_PAGE_URL);
  // Another app's store link has no such web page here: it is refused, and the message leaves out
  // the query after the "?".
  CMobSocial::OpenURL("market://details?id=com.example.other");
  // The arguments are subject, body and recipient. "a&b=c" must arrive as "a%26b%3dc", or the "&"
  // would start a new field of the mailto address.
  CMobSocial::SendEmail("Help [Tracking ID: 1]", "a&b=c", "support@pogwump.invalid");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "pogwump: cannot open market://details on the desktop: only web and e-mail addresses open here\n");
  // Three calls lead to two addresses, as the refused link never reaches the opener.
  EXPECT_THAT(opened(2), UnorderedElementsAre(kWebStore,
                                              "mailto:support@pogwump.invalid?subject=Help%20%5bTracking%20ID%3a%201%5d"
                                              "&body=a%26b%3dc"));
}

TEST_F(RecordingDesktop, EverySupportEmailGetsAFreshTrackingIdOf32HexDigits) {
  // 32 digits and the ending zero fit well within 64 bytes.
  char first[64] = "", second[64] = "";
  MobGenerateGUID(first, sizeof first);
  MobGenerateGUID(second, sizeof second);
  EXPECT_THAT(first, MatchesRegex("[0-9A-F]{32}"));
  EXPECT_THAT(second, MatchesRegex("[0-9A-F]{32}"));
  EXPECT_STRNE(first, second);
  // RandomGuid keeps the dashes and lower case of a version 4 UUID: the third group starts with 4
  // and the fourth with 8, 9, a or b.
  EXPECT_THAT(DesktopPlatformServices::RandomGuid(),
              MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
}
