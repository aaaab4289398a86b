// The store links of the maker's other games: the redirect page with the row's
// short code, and nothing at all for a row outside the table.
#include <gtest/gtest.h>

#include <string>

#include "ads/GameAdTable.h"
#include "ads/SelfPromoAd.h"
#include "support/FakeAdPlatform.h"
#include "zidoda/BuildSettings.h"

TEST(SelfPromoAd, TheRedirectCarriesTheRowsCodeAndRowsOutsideTheTableDoNothing) {
  adstest::FakeServices services;
  char url[512];
  ASSERT_TRUE(FormatSelfPromoUrl(27, url, sizeof url));
  EXPECT_EQ(std::string(url),
            std::string(POGWUMP_STORE_REDIRECT_URL) + "redirect_mobile_store.asp?GC=" + g_sGameAdInfo[27].szCode +
                "&MC=google");
  EXPECT_FALSE(FormatSelfPromoUrl(27, url, 20));  // does not fit: refused, not cut
  for (int row : {-1, 28, 1000}) {
    SCOPED_TRACE(row);
    LaunchSelfPromoAd(row);
  }
  EXPECT_TRUE(services.opened.empty());
  LaunchSelfPromoAd(0);
  ASSERT_EQ(services.opened.size(), 1u);
}
