/*
 * Refuses reads, writes and deletes through one shared notice helper, while setting the service
 * name does nothing and logs nothing.
 */
#include "zidoda/CMobKeychain.h"

#include "zidoda/MobDebugLog.h"
#include "zidoda/MobGlobalData.h"

namespace {
void notAvailable(const char* operation) {
  if (!ZidOda::g_bDisableKeychain)
    MobDebugLog("CMobKeychain::%s() not available on current platform.", operation);
}
}  // namespace

void CMobKeychain::SetServiceName(const char*) {}

bool CMobKeychain::WriteKeyPairString(const char*, const char*) {
  notAvailable("WriteKeypairString");
  return false;
}

// The value buffer is left untouched, so it holds no result after the false.
bool CMobKeychain::ReadKeyPairString(const char*, char*) {
  notAvailable("ReadKeypairString");
  return false;
}

bool CMobKeychain::DeleteKeyPair(const char*) {
  notAvailable("DeleteKeyPair");
  return false;
}
