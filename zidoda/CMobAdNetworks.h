#pragma once
// What CMobAds needs from the ad networks' own code, one network at a time. A network
// is named by its bit of the network table (kMobAdProvider_AppLovin, ...). On Android
// the JNI bridge (platform/jni) talks to each network's Java class; the desktop host
// installs a house network of its own; with nothing installed every call is a no-op
// and nothing is ready. Calls come from the main thread. A network reports an ad that
// closed or failed through CMobAds::PostAdEvent, from any thread. The installed
// object must outlive every use; Install(nullptr) removes it.

class CMobAdNetworks {
 public:
  virtual ~CMobAdNetworks() = default;

  virtual void InterstitialCache(int nNetwork) = 0;
  virtual bool InterstitialIsReady(int nNetwork) = 0;
  virtual void InterstitialShow(int nNetwork) = 0;
  virtual void IncentivizedVideoCache(int nNetwork) = 0;
  virtual bool IncentivizedVideoIsReady(int nNetwork) = 0;
  virtual void IncentivizedVideoShow(int nNetwork) = 0;
  // The network's placement id (Millennial's "ApID").
  virtual void SetApID(int nNetwork, const char* szId) = 0;
  // Connects the network's completion events to CMobAds; false when it cannot.
  virtual bool RegisterNativeCallbacks(int nNetwork) = 0;

  static void Install(CMobAdNetworks* pNetworks);
  static CMobAdNetworks* Installed();
};
