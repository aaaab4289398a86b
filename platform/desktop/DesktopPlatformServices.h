#pragma once
// The desktop's answers to what the Java side does on Android: URLs go to the
// desktop's opener, reachability comes from the network interfaces, analytics
// events are appended to "analytics_log.txt" in the document directory.
// Install with CMobPlatformServices::Install(&services) before ZidOdaInit.
#include <ifaddrs.h>

#include <string>

#include "zidoda/CMobPlatformServices.h"

namespace desktop {

class DesktopPlatformServices : public CMobPlatformServices {
 public:
  static constexpr const char* kAnalyticsLogName = "analytics_log.txt";

  // opener: the program that gets each URL as its only argument.
  explicit DesktopPlatformServices(std::string opener = "xdg-open");

  // Only http, https and mailto URLs are handed over; the opener runs detached, with
  // the URL as one argument and no shell in between.
  void OpenURL(const char* url) override;
  int CheckReachability() override;
  // The key is not written anywhere.
  void InitAnalytics(const char* key) override;
  void LogEvent(const char* event) override;
  void LogEventWithParam(const char* event, const char* name, const char* value) override;
  const char* CachePath() override;
  // Only the build text: the build number of this build, decimal (the
  // POGWUMP_BUILD_NUMBER setting, by default the commit count).
  std::optional<std::string> Text(eMobPlatformText what) override;

  // 1 when some interface other than loopback is up, running and has an address.
  static int ReachableFrom(const ifaddrs* interfaces);
  static bool IsOpenableUrl(const char* url);

 private:
  void appendAnalytics(std::initializer_list<const char*> fields);

  std::string opener_;
  std::string cachePath_;
};

}  // namespace desktop
