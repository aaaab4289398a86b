#include "platform/desktop/DesktopPlatformServices.h"

#include <net/if.h>
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "DesktopBuildNumber.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/desktop/UrlOpener.h"
#include "zidoda/CMobFile.h"
#include "zidoda/MobLocalName.h"

namespace desktop {

namespace {

// The events of a save file that could not be written (one per failed save).
constexpr char kSaveFailurePrefix[] = "Error_SaveBinary_";

// Event texts stay on one line of the log.
std::string oneLine(const char* text) {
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
  if (IsOpenableUrl(url)) OpenInBackground(opener_, url);
}

int DesktopPlatformServices::ReachableFrom(const ifaddrs* interfaces) {
  for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
    const unsigned flags = i->ifa_flags;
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
  if (cachePath_.empty()) cachePath_ = CacheDirectory();
  return cachePath_.c_str();
}

std::optional<std::string> DesktopPlatformServices::Text(eMobPlatformText what) {
  if (what == kMobTextBuild) return std::string(POGWUMP_BUILD_NUMBER);
  return std::nullopt;
}

void DesktopPlatformServices::appendAnalytics(std::initializer_list<const char*> fields) {
  char path[CMobFile::kMaxPath];
  CMobFile::GetFileWithDocPath(path, kAnalyticsLogName);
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
