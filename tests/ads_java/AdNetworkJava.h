#pragma once
// The test ad networks' Java side, driven with plain JNI (not through the bridge
// under test), and the bridge wrapped so a test sees each registration.
#include <string>
#include <utility>
#include <vector>

#include "platform/jni/JniAdNetworks.h"

namespace adstest {

// VMs of a test: the network stand-ins with the recording ZidOdaHelper, the helper
// only (no ad classes), or an AppLovin class without the methods. Each class set
// excludes the others, so a test whose set is not this process's VM runs alone in
// a child process; false then (testsupport::startJvm), and the test returns.
bool startWithNetworks();
bool startWithoutNetworks();
bool startWithBareAppLovin();

// "MobAppLovinAds.InterstitialShow", ... since the last take.
std::vector<std::string> takeNetworkCalls();
// key: "MobAppLovinAds.Interstitial", "MobMillennialAds.Interstitial", ...
void setReady(const std::string& key, bool bReady);
// Calls a static void method of a stand-in ("MobAppLovinAds", "reportDone"), as the
// network's SDK would; false when it threw (the exception is cleared).
bool callJava(const char* szClass, const char* szMethod, const char* szSignature = "()V", int nArg = 0);
bool exceptionPending();

// JniAdNetworks, remembering each registration and its result.
class RecordingAdNetworks : public JniAdNetworks {
 public:
  bool RegisterNativeCallbacks(int nNetwork) override;
  std::vector<std::pair<int, bool>> registrations;
};

}  // namespace adstest
