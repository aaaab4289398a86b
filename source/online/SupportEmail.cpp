/*
 * Builds the support e-mail around a freshly generated tracking id and hands it to CMobSocial.
 * PrepareSupportEmail stores the id in g_szSupportGUID first, then formats subject and body from
 * that global, so all three agree. Each call replaces the previous id.
 */
#include "online/SupportEmail.h"

#include <cstdio>
#include <cstring>

#include "globals/Globals.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobSocial.h"
#include "zidoda/MobPlatformQueries.h"
#include "zidoda/ZidOdaPlatform.h"

namespace {

const char kProductName[] = "Pogwump";
const char kRule[] = "------------------------------------------";  // 42 dashes

// sizeof counts the terminator too: 42 + 1 = 43.
static_assert(sizeof kRule == 43, "the rule is 42 dashes");

}  // namespace

void PrepareSupportEmail(char* subject, std::size_t subjectSize, char* body, std::size_t bodySize) {
  int major = 0, minor = 0, rev = 0;
  MobGetOSVersion(&major, &minor, &rev);
  char guid[kSupportGUIDSize] = "";
  MobGenerateGUID(guid, sizeof guid);
  // Clears the whole buffer, so nothing of an earlier, longer id stays behind the new terminator.
  std::memset(g_szSupportGUID, 0, sizeof g_szSupportGUID);
  std::snprintf(g_szSupportGUID, sizeof g_szSupportGUID, "%s", guid);

  std::snprintf(subject, subjectSize, "%s Support [Tracking ID: %s]", kProductName, g_szSupportGUID);
  // The arguments must keep the order of the lines in the format. Coins and crystals appear in
  // hexadecimal: 500 coins and 20 crystals give "1F4-14". The step through uint32_t keeps a
  // negative count at eight digits where long has 64 bits.
  std::snprintf(body, bodySize,
                "\n\n\n\n\n\n\n\n"
                "%s\nPlease do not remove the info below\n%s\n"
                "Tracking ID: %s\n"
                "v%s-%s\n"
                "%d.%d.%d\n"
                "%lX-%lX\n"
                "%s\n"
                "%s\n"
                "%s\n\n\n",
                kRule, kRule, g_szSupportGUID, g_szVersion, g_szBuildVersion, major, minor, rev,
                static_cast<unsigned long>(static_cast<uint32_t>(g_nCoins)),
                static_cast<unsigned long>(static_cast<uint32_t>(g_nCrystals)), MobGetCountryCode(),
                ZidOda::g_szModelName, kRule);
}

void SendSupportEmail() {
  char subject[kSupportSubjectSize];
  char body[kSupportBodySize];
  PrepareSupportEmail(subject, sizeof subject, body, sizeof body);
  CMobSocial::SendEmail(subject, body, POGWUMP_SUPPORT_EMAIL);
}
