#pragma once
// The browser build's answers to what the Java side does on Android. The network
// is reachable while the browser says it is online and the last request (made
// with the page's fetch) reached a server, or failed long enough ago to try
// again. Links open
// in a new tab (the device's store address as the store's web page), shares as
// Facebook's and Twitter's share pages and mailto: addresses; analytics events go
// to the browser's console as debug lines.
#include <string>

#include "zidoda/CMobPlatformServices.h"

namespace web {

class WebPlatformServices : public CMobPlatformServices {
 public:
  // Only http, https and mailto links are opened, each in a new tab that gets no
  // handle back to the game's page.
  void OpenURL(const char* url) override;
  void SendFacebook(const char* encodedParameters) override;
  void SendTwitter(const char* text) override;
  void SendEmail(const char* subject, const char* body, const char* recipient) override;
  int CheckReachability() override;
  // The key is not shown anywhere.
  void InitAnalytics(const char* key) override;
  void LogEvent(const char* event) override;
  void LogEventWithParam(const char* event, const char* name, const char* value) override;
  // Emscripten's memory file system: gone with the page, as a cache may be.
  const char* CachePath() override { return "/tmp/"; }
  // The build number of this build (the POGWUMP_BUILD_NUMBER setting, by default
  // the commit count), shown in the version line.
  std::optional<std::string> Text(eMobPlatformText what) override;

  static bool IsOpenableUrl(const char* url);
};

}  // namespace web
