/*
 * Builds the store-redirect address for a table row, then records the redirect and opens the page,
 * in that order.
 */
#include "ads/SelfPromoAd.h"

#include <cstdio>

#include "ads/GameAdTable.h"
#include "globals/Globals.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobAnalytics.h"
#include "zidoda/CMobSocial.h"

namespace {
constexpr int kUrlSize = 512;
}  // namespace

bool FormatSelfPromoUrl(int nGame, char* out, int size) {
  if (nGame < 0 || nGame >= kNumGameAds || size <= 0) return false;
  const int len = std::snprintf(out, static_cast<size_t>(size), "%sredirect_mobile_store.asp?GC=%s&MC=google",
                                POGWUMP_STORE_REDIRECT_URL, g_sGameAdInfo[nGame].szCode);
  // snprintf returns the full length needed, so len equal to size means the text was cut: 512
  // characters and the terminator do not fit in 512 bytes.
  return len > 0 && len < size;
}

void LaunchSelfPromoAd(int nGame) {
  char url[kUrlSize];
  if (!FormatSelfPromoUrl(nGame, url, kUrlSize)) return;
  if (g_pAnalytics) g_pAnalytics->logEventWithParam("Redirect", "Game", g_sGameAdInfo[nGame].szCode);
  CMobSocial::OpenURL(url);
}
