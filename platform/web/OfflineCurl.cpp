// The part of libcurl's easy interface the framework calls, for the browser build.
// A page cannot open sockets: its HTTP requests go through the page's fetch
// (the HTTP client's browser transport), and libcurl is only set up and torn
// down. Should anything still make a libcurl transfer, no easy handle can be
// created, and the transfer fails the way an unreachable network does.
#include <curl/curl.h>

#include <cstdlib>
#include <cstring>

extern "C" {

CURLcode curl_global_init(long) { return CURLE_OK; }

void curl_global_cleanup(void) {}

CURL* curl_easy_init(void) { return nullptr; }

void curl_easy_cleanup(CURL*) {}

CURLcode curl_easy_setopt(CURL*, CURLoption, ...) { return CURLE_FAILED_INIT; }

CURLcode curl_easy_perform(CURL*) { return CURLE_COULDNT_CONNECT; }

CURLcode curl_easy_getinfo(CURL*, CURLINFO, ...) { return CURLE_FAILED_INIT; }

const char* curl_easy_strerror(CURLcode) { return "no network transfers in the browser build"; }

// A real list: callers build one before they find out the handle is missing.
curl_slist* curl_slist_append(curl_slist* list, const char* text) {
  auto* item = static_cast<curl_slist*>(std::malloc(sizeof(curl_slist)));
  if (!item) return nullptr;
  item->data = text ? strdup(text) : nullptr;
  if (text && !item->data) {
    std::free(item);
    return nullptr;
  }
  item->next = nullptr;
  if (!list) return item;
  curl_slist* last = list;
  while (last->next) last = last->next;
  last->next = item;
  return list;
}

void curl_slist_free_all(curl_slist* list) {
  while (list) {
    curl_slist* next = list->next;
    std::free(list->data);
    std::free(list);
    list = next;
  }
}

}  // extern "C"
