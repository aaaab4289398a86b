#pragma once
// Stand-ins for what the ad flow asks of the platform: ad networks that answer
// is-ready as scripted and record their calls, and platform services that answer
// reachability as scripted. Both install themselves for their lifetime.
#include <string>
#include <vector>

#include "zidoda/CMobAdNetworks.h"
#include "zidoda/CMobPlatformServices.h"

namespace adstest {

class FakeAdNetworks : public CMobAdNetworks {
 public:
  FakeAdNetworks() { Install(this); }
  ~FakeAdNetworks() override { Install(nullptr); }

  void InterstitialCache(int n) override { record("InterstitialCache", n); }
  bool InterstitialIsReady(int n) override {
    record("InterstitialIsReady", n);
    return (readyInterstitials & n) != 0;
  }
  void InterstitialShow(int n) override { record("InterstitialShow", n); }
  void IncentivizedVideoCache(int n) override { record("IncentivizedVideoCache", n); }
  bool IncentivizedVideoIsReady(int n) override {
    record("IncentivizedVideoIsReady", n);
    return false;
  }
  void IncentivizedVideoShow(int n) override { record("IncentivizedVideoShow", n); }
  void SetApID(int n, const char* id) override { record(std::string("SetApID ") + id, n); }
  bool RegisterNativeCallbacks(int n) override {
    record("Register", n);
    return true;
  }

  int readyInterstitials = 0;      // network bits with an interstitial ready
  std::vector<std::string> calls;  // "InterstitialShow 2": the call and the network bit

 private:
  void record(const std::string& call, int n) { calls.push_back(call + " " + std::to_string(n)); }
};

class FakeServices : public CMobPlatformServices {
 public:
  FakeServices() { Install(this); }
  ~FakeServices() override { Install(nullptr); }
  // Again after a module boot, whose JNI_OnLoad installs the Java side's services.
  void Reinstall() { Install(this); }

  void OpenURL(const char* url) override { opened.push_back(url); }
  int CheckReachability() override { return reachable; }
  void InitAnalytics(const char*) override {}
  void LogEvent(const char* event) override { events.push_back(event); }
  void LogEventWithParam(const char* event, const char* name, const char* value) override {
    events.push_back(std::string(event) + "|" + name + "|" + value);
  }
  const char* CachePath() override { return "/tmp/"; }

  int reachable = 1;
  std::vector<std::string> opened;
  std::vector<std::string> events;
};

}  // namespace adstest
