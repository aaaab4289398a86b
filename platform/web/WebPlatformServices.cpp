/*
 * Carries out the framework's platform calls with what a browser offers: new tabs, the console and
 * the page's network state. The share and mail calls only build an address and pass it to OpenURL,
 * so its scheme check covers them too. Analytics events become lines in the console's debug log.
 */
#include "platform/web/WebPlatformServices.h"

#include <emscripten.h>
#include <strings.h>

#include <string>

#include "WebBuildNumber.h"
#include "zidoda/MobWebShare.h"

namespace web {

namespace {

EM_JS(void, pwpOpenTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });

EM_JS(void, pwpWarn, (const char* line), { console.warn("pogwump: " + UTF8ToString(line)); });

// A request that reached no server counts against the network for this long.
EM_JS(int, pwpReachable, (void), {
  var kFailureMs = 30000;
  var last = Module.pogwumpFetch;
  if (!navigator.onLine) return 0;
  return last && last.reached === false && Date.now() - last.when < kFailureMs ? 0 : 1;
});

EM_JS(void, pwpDebug, (const char* line), { console.debug("pogwump analytics: " + UTF8ToString(line)); });

// Joins the fields with single spaces. A null field counts as empty but keeps its separator, so
// "a", null, "b" gives two spaces between a and b.
void logFields(std::initializer_list<const char*> fields) {
  std::string line;
  for (const char* field : fields) {
    if (!line.empty()) line += ' ';
    line += field ? field : "";
  }
  pwpDebug(line.c_str());
}

}  // namespace

bool WebPlatformServices::IsOpenableUrl(const char* url) {
  if (!url) return false;
  for (const char* scheme : {"http://", "https://", "mailto:"})
    if (strncasecmp(url, scheme, std::char_traits<char>::length(scheme)) == 0) return true;
  return false;
}

void WebPlatformServices::OpenURL(const char* url) {
  const std::string address = MobWebStoreAddress(url ? url : "");
  // The check runs on the translated address, since that is what the tab would open.
  if (IsOpenableUrl(address.c_str())) {
    pwpOpenTab(address.c_str());
    return;
  }
  // The warning leaves out the query; without a '?' find gives npos and substr keeps the whole
  // address.
  pwpWarn(("cannot open " + address.substr(0, address.find('?')) + " in the browser").c_str());
}

void WebPlatformServices::SendFacebook(const char* encodedParameters) {
  OpenURL(MobFacebookShareUrl(encodedParameters).c_str());
}

void WebPlatformServices::SendTwitter(const char* text) { OpenURL(MobTwitterShareUrl(text).c_str()); }

void WebPlatformServices::SendEmail(const char* subject, const char* body, const char* recipient) {
  OpenURL(MobMailtoUrl(subject, body, recipient).c_str());
}

// Online, a request that failed 10 seconds ago still gives 0; once 30 seconds have passed the
// answer is 1 again.
int WebPlatformServices::CheckReachability() { return pwpReachable(); }

std::optional<std::string> WebPlatformServices::Text(eMobPlatformText what) {
  if (what == kMobTextBuild) return std::string(POGWUMP_BUILD_NUMBER);
  return std::nullopt;
}

void WebPlatformServices::InitAnalytics(const char*) { logFields({"SessionStart"}); }

void WebPlatformServices::LogEvent(const char* event) { logFields({event}); }

void WebPlatformServices::LogEventWithParam(const char* event, const char* name, const char* value) {
  logFields({event, name, value});
}

}  // namespace web
