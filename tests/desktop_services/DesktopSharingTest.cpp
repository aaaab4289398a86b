// Sharing, the store page and the support id on the desktop: each becomes a web
// or mailto: address for the desktop's opener, and nothing is dropped in silence.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GameShare.h"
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

// A desktop whose opener writes each address it gets, one a line, into a file.
class RecordingDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string opener = tmp_.write("opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record() + "'\n");
    chmod(opener.c_str(), 0755);
    services_ = std::make_unique<DesktopPlatformServices>(opener);
    CMobPlatformServices::Install(services_.get());
  }
  void TearDown() override { CMobPlatformServices::Install(nullptr); }

  std::string record() const { return tmp_.file("opened.txt"); }
  // The addresses opened so far, once `count` have arrived (bounded wait).
  std::vector<std::string> opened(size_t count) const {
    std::vector<std::string> lines;
    for (int i = 0; i < 400; ++i) {
      lines.clear();
      const std::string text = testsupport::TempDir::read(record());
      for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
      if (lines.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return lines;
  }

  testsupport::TempDir tmp_;
  std::unique_ptr<DesktopPlatformServices> services_;
};

const std::string kWebStore = POGWUMP_WEB_STORE_PAGE_URL;

// %-encoding of every byte but letters, digits and "-_.~".
std::string encoded(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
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
  CMobSocial::OpenURL(POGWUMP_STORE_PAGE_URL);
  CMobSocial::OpenURL("market://details?id=com.example.other");
  CMobSocial::SendEmail("Help [Tracking ID: 1]", "a&b=c", "support@pogwump.invalid");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "pogwump: cannot open market://details on the desktop: only web and e-mail addresses open here\n");
  EXPECT_THAT(opened(2), UnorderedElementsAre(kWebStore,
                                              "mailto:support@pogwump.invalid?subject=Help%20%5bTracking%20ID%3a%201%5d"
                                              "&body=a%26b%3dc"));
}

TEST_F(RecordingDesktop, EverySupportEmailGetsAFreshTrackingIdOf32HexDigits) {
  char first[64] = "", second[64] = "";
  MobGenerateGUID(first, sizeof first);
  MobGenerateGUID(second, sizeof second);
  EXPECT_THAT(first, MatchesRegex("[0-9A-F]{32}"));
  EXPECT_THAT(second, MatchesRegex("[0-9A-F]{32}"));
  EXPECT_STRNE(first, second);
  EXPECT_THAT(DesktopPlatformServices::RandomGuid(),
              MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
}
