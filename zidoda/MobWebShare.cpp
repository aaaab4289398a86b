/*
 * Builds share addresses by joining percent-encoded texts to fixed prefixes. Texts pass through
 * the store address replacement while still plain, because encoding would change the characters it
 * searches for. Facebook parameters arrive already encoded, so they are decoded first and then
 * encoded again more strictly.
 */
#include "zidoda/MobWebShare.h"

#include <cstdlib>
#include <cstring>

#include "zidoda/BuildSettings.h"
#include "zidoda/MobUrl.h"

namespace {

constexpr char kFacebookFeed[] = "https://www.facebook.com/dialog/feed?";
constexpr char kTwitterTweet[] = "https://twitter.com/intent/tweet?text=";

// Takes ownership of a malloc result and frees it after copying; null, as from a failed
// allocation, becomes an empty string.
std::string taken(char* text) {
  std::string s = text ? text : "";
  std::free(text);
  return s;
}

// Every byte but letters, digits and "-_.~" as %xx: safe inside a query value.
std::string component(const std::string& text) { return taken(url_encode(text.c_str(), false)); }

// Adds a CR only before a bare LF, so "\r\n" is not doubled. The p == text test keeps p[-1] from
// reading before the start.
std::string withCrLf(const char* text) {
  std::string s;
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == '\n' && (p == text || p[-1] != '\r')) s += '\r';
    s += *p;
  }
  return s;
}

}  // namespace

std::string MobWebStoreAddress(const std::string& text) {
  const std::string device = POGWUMP_STORE_PAGE_URL;
  // An empty search text would match at the same position forever in the loop below.
  if (device.empty() || device == POGWUMP_WEB_STORE_PAGE_URL) return text;
  std::string out;
  size_t from = 0;
  // The search resumes in the original text after each match, so inserted addresses are not
  // scanned again.
  for (size_t at; (at = text.find(device, from)) != std::string::npos; from = at + device.size())
    out += text.substr(from, at - from) + POGWUMP_WEB_STORE_PAGE_URL;
  return out + text.substr(from);
}

std::string MobFacebookShareUrl(const char* encodedParameters) {
  const std::string parameters = encodedParameters ? encodedParameters : "";
  std::string query;
  size_t start = 0;
  while (start < parameters.size()) {
    size_t end = parameters.find('&', start);
    if (end == std::string::npos) end = parameters.size();
    const std::string pair = parameters.substr(start, end - start);
    // Only the first "=" separates name from value; "name=a=b" becomes "name=a%3db".
    const size_t eq = pair.find('=');
    // The leading "&" yields an empty pair, which is skipped.
    if (!pair.empty()) {
      if (!query.empty()) query += '&';
      if (eq == std::string::npos) {
        query += component(taken(url_decode(pair.c_str())));
      } else {
        query += component(taken(url_decode(pair.substr(0, eq).c_str()))) + '=' +
                 component(MobWebStoreAddress(taken(url_decode(pair.substr(eq + 1).c_str()))));
      }
    }
    start = end + 1;
  }
  return kFacebookFeed + query;
}

std::string MobTwitterShareUrl(const char* text) {
  return kTwitterTweet + component(MobWebStoreAddress(text ? text : ""));
}

std::string MobMailtoUrl(const char* subject, const char* body, const char* recipient) {
  // The address keeps its "@"; everything else of it is encoded like the texts.
  std::string to = recipient ? recipient : "";
  // Splits at the last "@"; an earlier one is encoded as %40.
  const size_t at = to.rfind('@');
  to = at == std::string::npos ? component(to) : component(to.substr(0, at)) + '@' + component(to.substr(at + 1));
  return "mailto:" + to + "?subject=" + component(MobWebStoreAddress(withCrLf(subject))) +
         "&body=" + component(MobWebStoreAddress(withCrLf(body)));
}
