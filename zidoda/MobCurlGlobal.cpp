/*
 * Two flags record whether libcurl's global setup was tried and whether it worked, so a failed
 * attempt is not repeated until a cleanup. A mutex separately guards the CA bundle path, which
 * readers receive as a copy.
 */
#include "zidoda/MobCurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

namespace {

bool s_bInitDone = false;
bool s_bInitOk = false;

std::mutex s_CaBundleMutex;
std::string s_szCaBundle;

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

void MobSetCaBundle(const std::string& path) {
  std::lock_guard<std::mutex> lock(s_CaBundleMutex);
  s_szCaBundle = path;
}

std::string MobGetCaBundle() {
  std::lock_guard<std::mutex> lock(s_CaBundleMutex);
  return s_szCaBundle;
}
