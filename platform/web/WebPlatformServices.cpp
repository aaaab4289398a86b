/*
 * Hands links to the browser after a check of their scheme, and joins the parts of each analytics
 * call into one console line.
 */
#include "platform/web/WebPlatformServices.h"

#include <emscripten.h>
#include <strings.h>

#include <string>

namespace web {

namespace {

EM_JS(void, pwpOpenTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });

EM_JS(void, pwpDebug, (const char* line), { console.debug("pogwump analytics: " + UTF8ToString(line)); });

void logFields(std::initializer_list<const char*> fields) {
  std::string line;
  for (const char* field : fields) {
    // A null field adds no text but keeps its separator: "Buy", null, "3" gives "Buy" and "3" with
    // two spaces between.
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
  if (IsOpenableUrl(url)) pwpOpenTab(url);
}

void WebPlatformServices::InitAnalytics(const char*) { logFields({"SessionStart"}); }

void WebPlatformServices::LogEvent(const char* event) { logFields({event}); }

void WebPlatformServices::LogEventWithParam(const char* event, const char* name, const char* value) {
  logFields({event, name, value});
}

}  // namespace web
