/*
 * Sends one HTTP request for the page's script through the game's client and keeps the outcome as
 * a JSON text the script polls for. PogwumpWebHttpSend copies the address and path out of the page
 * and hands them to the probe; the client's callbacks then count progress and fill result_. Each
 * send starts by clearing that text and count, so an answer has to be read before the next
 * request.
 */
#include "platform/web/WebHttpProbe.h"

#include <emscripten.h>

#include <cstdio>

#include "zidoda/CMobHttpClient.h"
#include "zidoda/CMobHttpRequest.h"
#include "zidoda/CMobHttpResponse.h"

namespace web {

namespace {

// Module.pogwumpHttpAsk's url (which 0) or path (1) into `to` (size bytes, terminated).
EM_JS(void, pwhAsked, (int which, char* to, int size), {
  var ask = Module.pogwumpHttpAsk || {};
  stringToUTF8(String((which ? ask.path : ask.url) || ""), to, size);
});

// The error text as a JSON string's content: quotes, backslashes and control
// characters left out.
std::string plain(const char* text) {
  std::string out;
  // Compared as unsigned char: a UTF-8 byte such as 0xC3 would be negative in a signed char and be
  // dropped as a control character.
  for (const char* c = text; *c; ++c)
    if (*c != '"' && *c != '\\' && static_cast<unsigned char>(*c) >= 0x20) out += *c;
  return out;
}

}  // namespace

WebHttpProbe& WebHttpProbe::get() {
  static WebHttpProbe* probe = new WebHttpProbe();  // its own reference, never released
  return *probe;
}

void WebHttpProbe::send(int kind, const char* url, const char* path, int maxBytes, int readTimeoutSeconds) {
  // A new flag, not the old one reset: a request still sharing the earlier flag stays cancelled.
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  result_.clear();
  progressCalls_ = 0;
  CMobHttpClient* client = CMobHttpClient::getInstance();
  const int usualTimeout = client->m_nTimeoutForRead;
  // The timeout is a field of the client the game shares, so it is changed only around send() and
  // put back below.
  if (readTimeoutSeconds > 0) client->m_nTimeoutForRead = readTimeoutSeconds;
  auto* request = new CMobHttpRequest();
  request->setRequestType(kind);
  request->setUrl(url);
  request->setFilePath(path);
  // Negative limits become 0 too; cast directly, -1 would turn into the largest size_t.
  request->setMaxResponseBytes(maxBytes > 0 ? static_cast<std::size_t>(maxBytes) : 0);
  request->setCancelFlag(cancel_);
  request->setResponseCallback(this, MobHttpResponseSelector(&WebHttpProbe::OnResponse));
  request->setProgressCallback(this, MobHttpProgressSelector(&WebHttpProbe::OnProgress));
  client->send(request);
  request->release();
  client->m_nTimeoutForRead = usualTimeout;
}

void WebHttpProbe::OnResponse(CMobHttpClient*, CMobHttpResponse* response) {
  char text[512];
  std::snprintf(text, sizeof text,
                "{\"ok\":%s,\"code\":%d,\"error\":\"%s\",\"bytes\":%zu,\"headers\":%zu,\"progress\":%d}",
                response->isSucceed() ? "true" : "false", response->getResponseCode(),
                plain(response->getErrorBuffer()).c_str(), response->getResponseData()->size(),
                response->getResponseHeader()->size(), progressCalls_);
  result_ = text;
}

void WebHttpProbe::OnProgress(CMobHttpRequest*, double, double now) {
  if (now > 0) ++progressCalls_;
}

}  // namespace web

extern "C" {

// kind: CMobHttpRequest's kind; Module.pogwumpHttpAsk: {url, path} (a download's
// destination); maxBytes 0: the client's own limit; readTimeout 0: the client's.
EMSCRIPTEN_KEEPALIVE void PogwumpWebHttpSend(int kind, int maxBytes, int readTimeout) {
  char url[1024], path[512];
  web::pwhAsked(0, url, sizeof url);
  web::pwhAsked(1, path, sizeof path);
  web::WebHttpProbe::get().send(kind, url, path, maxBytes, readTimeout);
}

EMSCRIPTEN_KEEPALIVE void PogwumpWebHttpCancel() { web::WebHttpProbe::get().cancel(); }

// The pointer leads into result_, so the script must copy the text before another send or response
// changes it.
EMSCRIPTEN_KEEPALIVE const char* PogwumpWebHttpResult() { return web::WebHttpProbe::get().result(); }

}  // extern "C"
