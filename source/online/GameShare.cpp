/*
 * Turns a share channel into one analytics event and one CMobSocial call. GetShareChannelName
 * doubles as the range check: ShareGame does nothing for a channel without a name. The texts are
 * put together at compile time from the build settings.
 */
#include "online/GameShare.h"

#include "globals/Globals.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobAnalytics.h"
#include "zidoda/CMobSocial.h"

// A macro and not a constant, because adjacent string literals are joined only when all are
// literals; the Facebook query reuses it this way.
#define POGWUMP_SHARE_LINE "Pogwump is addicting fun. Crush zibbles before they take over " POGWUMP_STORE_PAGE_URL

// The extern declarations in the header give these const arrays external linkage.
const char kShareText[] = POGWUMP_SHARE_LINE;
const char kShareEmailSubject[] = "Come play Pogwump";
const char kShareEmailBody[] =
    "Check out this addicting game called Pogwump.\n\nIt's fun to play!\n\nDownload it here:\n\n" POGWUMP_STORE_PAGE_URL;
const char kShareFacebookParameters[] = "&app_id=" POGWUMP_FACEBOOK_APP_ID "&redirect_uri=" POGWUMP_STORE_REDIRECT_URL
                                        "&link=" POGWUMP_PRODUCT_URL "&picture=" POGWUMP_SHARE_IMAGE_URL
                                        "&name=Pogwump&description=" POGWUMP_SHARE_LINE;

namespace {

// Indexed by eShareChannel, so the order must follow the enumerators.
const char* const kChannelNames[] = {"Facebook", "Twitter", "Email", "Text"};

}  // namespace

const char* GetShareChannelName(int channel) {
  constexpr int count = static_cast<int>(sizeof(kChannelNames) / sizeof(kChannelNames[0]));
  return channel >= 0 && channel < count ? kChannelNames[channel] : nullptr;
}

void ShareGame(eShareChannel channel) {
  const char* name = GetShareChannelName(channel);
  if (!name) return;
  // Logged before the hand-over, so the event counts the attempt, not a finished share.
  if (g_pAnalytics) g_pAnalytics->logEventWithParam("Share", "Share", name);
  switch (channel) {
    case eShareFacebook:
      CMobSocial::SendFacebook(kShareFacebookParameters);
      break;
    case eShareTwitter:
      CMobSocial::SendTwitter(kShareText);
      break;
    case eShareEmail:
      CMobSocial::SendEmail(kShareEmailSubject, kShareEmailBody, nullptr);
      break;
    case eShareText:
      CMobSocial::ComposeMessage(kShareText);
      break;
  }
}
