#pragma once
// The desktop's answers to what the Java side does on Android: URLs go to the
// desktop's opener, shares become the web addresses of Facebook's and Twitter's
// share pages and mailto: addresses, reachability comes from the network
// interfaces, analytics events are appended to "analytics_log.txt" in the
// document directory.
// Install with CMobPlatformServices::Install(&services) before ZidOdaInit.
#include <ifaddrs.h>

#include <functional>
#include <string>

#include "zidoda/CMobPlatformServices.h"

namespace desktop {

class DesktopPlatformServices : public CMobPlatformServices {
 public:
  static constexpr const char* kAnalyticsLogName = "analytics_log.txt";

  // opener: the program that gets each URL as its only argument.
  explicit DesktopPlatformServices(std::string opener = "xdg-open");

  // Only http, https and mailto URLs are handed over, the device's store address
  // as the store's web page; the opener runs detached, with the URL as one
  // argument and no shell in between. Anything else is one line on stderr.
  void OpenURL(const char* url) override;
  // Called with the page after the store's web page was handed to the opener.
  void setStorePageOpened(std::function<void(const std::string&)> handler) { storePageOpened_ = std::move(handler); }
  void SendFacebook(const char* encodedParameters) override;
  void SendTwitter(const char* text) override;
  void SendEmail(const char* subject, const char* body, const char* recipient) override;
  int CheckReachability() override;
  // The key is not written anywhere.
  void InitAnalytics(const char* key) override;
  void LogEvent(const char* event) override;
  void LogEventWithParam(const char* event, const char* name, const char* value) override;
  const char* CachePath() override;
  // The build number of this build, decimal (the POGWUMP_BUILD_NUMBER setting,
  // by default the commit count), and fresh random GUIDs (the support e-mail's
  // tracking id).
  std::optional<std::string> Text(eMobPlatformText what) override;

  // 32 random hex digits in the 8-4-4-4-12 form of a version-4 GUID.
  static std::string RandomGuid();

  // 1 when some interface other than loopback is up, running and has an address.
  static int ReachableFrom(const ifaddrs* interfaces);
  static bool IsOpenableUrl(const char* url);

 private:
  void appendAnalytics(std::initializer_list<const char*> fields);

  std::string opener_;
  std::string cachePath_;
  std::function<void(const std::string&)> storePageOpened_;
};

}  // namespace desktop
