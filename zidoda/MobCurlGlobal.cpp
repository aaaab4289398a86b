#include "zidoda/MobCurlGlobal.h"

#include <curl/curl.h>

namespace {

bool s_bInitDone = false;
bool s_bInitOk = false;

}  // namespace

bool MobCurlGlobalInit() {
  if (!s_bInitDone) {
    s_bInitOk = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK;
    s_bInitDone = true;
  }
  return s_bInitOk;
}

void MobCurlGlobalCleanup() {
  if (s_bInitOk) curl_global_cleanup();
  s_bInitDone = false;
  s_bInitOk = false;
}
