/*
 * Turns the game's platform requests into desktop actions: addresses for an external opener, lines
 * in a log file, and a look at the network interfaces. The share and mail methods only build an
 * address and pass it to OpenURL, so its scheme check covers them too. InitAnalytics and both
 * event methods end in appendAnalytics, which writes one tab-separated line per call.
 */
#include "platform/desktop/DesktopPlatformServices.h"

#include <net/if.h>
#include <strings.h>
#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "DesktopBuildNumber.h"
#include "zidoda/BuildSettings.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/desktop/UrlOpener.h"
#include "zidoda/CMobFile.h"
#include "zidoda/MobLocalName.h"
#include "zidoda/MobWebShare.h"

namespace desktop {

namespace {

// The events of a save file that could not be written (one per failed save).
constexpr char kSaveFailurePrefix[] = "Error_SaveBinary_";

// Event texts stay on one line of the log.
std::string oneLine(const char* text) {
  // A null text becomes an empty one. Tabs go too, since appendAnalytics separates its fields with
  // them.
  std::string s = text ? text : "";
  for (char& c : s)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return s;
}

}  // namespace

DesktopPlatformServices::DesktopPlatformServices(std::string opener) : opener_(std::move(opener)) {
  // The log sits beside the downloads: no name a server gives may replace it.
  MobReserveLocalName(kAnalyticsLogName);
}

bool DesktopPlatformServices::IsOpenableUrl(const char* url) {
  if (!url) return false;
  for (const char* scheme : {"http://", "https://", "mailto:"})
    if (strncasecmp(url, scheme, std::char_traits<char>::length(scheme)) == 0) return true;
  return false;
}

void DesktopPlatformServices::OpenURL(const char* url) {
  const std::string address = MobWebStoreAddress(url ? url : "");
  if (IsOpenableUrl(address.c_str())) {
    OpenInBackground(opener_, address);
    if (storePageOpened_ && address == POGWUMP_WEB_STORE_PAGE_URL) storePageOpened_(address);
    return;
  }
  // Without a '?' find gives npos and substr keeps the whole address; otherwise the query stays
  // out of the message.
  const std::string shown = address.substr(0, address.find('?'));
  std::fprintf(stderr, "pogwump: cannot open %s on the desktop: only web and e-mail addresses open here\n",
               oneLine(shown.c_str()).c_str());
}

void DesktopPlatformServices::SendFacebook(const char* encodedParameters) {
  OpenURL(MobFacebookShareUrl(encodedParameters).c_str());
}

void DesktopPlatformServices::SendTwitter(const char* text) { OpenURL(MobTwitterShareUrl(text).c_str()); }

void DesktopPlatformServices::SendEmail(const char* subject, const char* body, const char* recipient) {
  OpenURL(MobMailtoUrl(subject, body, recipient).c_str());
}

int DesktopPlatformServices::ReachableFrom(const ifaddrs* interfaces) {
  for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
    const unsigned flags = i->ifa_flags;
    // An entry may carry no address, and loopback says nothing about a network, so neither counts
    // as a connection.
    if (!i->ifa_addr || (flags & IFF_LOOPBACK)) continue;
    if ((flags & IFF_UP) && (flags & IFF_RUNNING)) return 1;
  }
  return 0;
}

int DesktopPlatformServices::CheckReachability() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return 0;
  const int reachable = ReachableFrom(interfaces);
  freeifaddrs(interfaces);
  return reachable;
}

void DesktopPlatformServices::InitAnalytics(const char*) { appendAnalytics({"SessionStart"}); }

void DesktopPlatformServices::LogEvent(const char* event) {
  // The player's progress is at stake: say so where the person running the game looks.
  if (event && std::strncmp(event, kSaveFailurePrefix, std::strlen(kSaveFailurePrefix)) == 0)
    std::fprintf(stderr, "pogwump: the game could not be saved (%s)\n", event);
  appendAnalytics({event});
}

void DesktopPlatformServices::LogEventWithParam(const char* event, const char* name,
                                                const char* value) {
  appendAnalytics({event, name, value});
}

const char* DesktopPlatformServices::CachePath() {
  // The returned pointer leads into this member, so it must not be used once this object is gone.
  // An empty answer is not kept: the next call asks again.
  if (cachePath_.empty()) cachePath_ = CacheDirectory();
  return cachePath_.c_str();
}

std::optional<std::string> DesktopPlatformServices::Text(eMobPlatformText what) {
  if (what == kMobTextBuild) return std::string(POGWUMP_BUILD_NUMBER);
  if (what == kMobTextGUID) return RandomGuid();
  return std::nullopt;
}

std::string DesktopPlatformServices::RandomGuid() {
  unsigned char bytes[16] = {};
  size_t got = 0;
  while (got < sizeof bytes) {
    // One call may deliver fewer bytes than asked or be interrupted by a signal, so the rest is
    // requested until all 16 are there.
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return "";  // no randomness: no id, and the support check stays off
    got += static_cast<size_t>(n);
  }
  // Example: 0xab in byte 6 becomes 0x4b, so the third group starts with 4; 0xff in byte 8 becomes
  // 0xbf, and the fourth group starts with 8, 9, a or b.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  // 32 digits, 4 hyphens and the closing null.
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

void DesktopPlatformServices::appendAnalytics(std::initializer_list<const char*> fields) {
  char path[CMobFile::kMaxPath];
  CMobFile::GetFileWithDocPath(path, kAnalyticsLogName);
  // An empty path or a failed open drops the event without a message. The file is opened and
  // closed per event, so no handle is held between calls.
  std::FILE* f = path[0] ? std::fopen(path, "a") : nullptr;
  if (!f) return;
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &t);
  std::string line = stamp;
  for (const char* field : fields) line += "\t" + oneLine(field);
  line += "\n";
  std::fputs(line.c_str(), f);
  std::fclose(f);
}

}  // namespace desktop
