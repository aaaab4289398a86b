#pragma once
// The ad networks' Java classes, reached through JNI: one class per network in the
// application's Java package, whose static methods the native side calls and on
// which it registers the native methods the network calls when an ad closes or
// fails. A missing class or method makes the call a no-op (is-ready: false) and
// leaves no Java exception pending. The natives may run on any Java thread: they
// only post the event to the main thread (CMobAds::PostAdEvent).
#include <jni.h>

#include "zidoda/CMobAdNetworks.h"

class JniAdNetworks : public CMobAdNetworks {
 public:
  // The Java class of one network bit ("<package>/MobAppLovinAds"), null for a
  // value that is not a network of the table.
  static const char* ClassName(int nNetwork);

  void InterstitialCache(int nNetwork) override;
  bool InterstitialIsReady(int nNetwork) override;
  void InterstitialShow(int nNetwork) override;
  void IncentivizedVideoCache(int nNetwork) override;
  bool IncentivizedVideoIsReady(int nNetwork) override;
  void IncentivizedVideoShow(int nNetwork) override;
  void SetApID(int nNetwork, const char* szId) override;
  // The first five natives (interstitial and video) on every network's class, all
  // eight (with the offer wall) on Supersonic's.
  bool RegisterNativeCallbacks(int nNetwork) override;
};

// The reward natives follow the same pattern but no network registers them.
extern "C" {
void JNICALL MobAdsRewardAcceptedNative(JNIEnv*, jclass, jint nAmount);
void JNICALL MobAdsRewardCancelledNative(JNIEnv*, jclass);
void JNICALL MobAdsRewardErrorNative(JNIEnv*, jclass, jint nCode);
}
