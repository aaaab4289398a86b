#pragma once
// The framework's bridge to the ad networks. Every operation is static. Only two
// networks are wired, AppLovin and Millennial; the others' entry points are stubs.
// A network's completion events (an ad closed or failed, video and offer-wall
// results) may arrive on any thread: they are posted with PostAdEvent and delivered
// to the stored callbacks on the main thread, once per frame.
#include "engine/Types.h"
#include "zidoda/MobAdEvent.h"

// Network bits of Init, RegisterNativeCallbacks and the Request operations.
enum eMobAdProvider {
  kMobAdProvider_Amazon = 0x001,
  kMobAdProvider_AppLovin = 0x002,
  kMobAdProvider_Flurry = 0x004,
  kMobAdProvider_Millennial = 0x008,
  kMobAdProvider_Supersonic = 0x040,
  kMobAdProvider_Chartboost = 0x100,
  kMobAdProvider_HeyZap = 0x200,
};

// Bits Init always clears: networks with no wiring on this platform.
constexpr int kMobAdUnwiredProviders = 0x275;

class CMobAds {
 public:
  using Callback = void (*)();
  using IntCallback = void (*)(int);

  CMobAds() = default;

  // s_nInitFlags := flags without kMobAdUnwiredProviders.
  static void Init(int nFlags);
  // Connects the completion events of one network (a bit of the table), once per
  // change of bit; any other value registers nothing.
  static void RegisterNativeCallbacks(int nBit);

  // AppLovin (every operation is a no-op reporting false without its bit in
  // s_nInitFlags, and registers its callbacks first).
  static void AppLovinInterstitialCache();
  static bool AppLovinInterstitialIsReady();
  static void AppLovinInterstitialShow();
  static void AppLovinInterstitialStop();
  static void AppLovinIncentivizedVideoCache();
  static bool AppLovinIncentivizedVideoIsReady();
  static void AppLovinIncentivizedVideoShow();
  static void AppLovinSetDebug(bool bDebug);
  static void AppLovinTrackLevelComplete(int nLevel);

  // Millennial (same gate; its is-ready forms and the placement id register nothing).
  static void SetMillennialApID(const char* szId);
  static void MillennialInterstitialCache();
  static bool MillennialInterstitialIsReady();
  static void MillennialInterstitialShow();
  static void MillennialIncentivizedVideoCache();
  static bool MillennialIncentivizedVideoIsReady();
  static void MillennialIncentivizedVideoShow();

  // Networks with no wiring here: nothing happens, nothing is ready.
  static void AmazonInterstitialCache();
  static bool AmazonInterstitialIsReady();
  static void AmazonInterstitialShow();
  static void SetAmazonAppKey(const char* szKey);
  static void InitChartboost(const char* szAppId, const char* szSignature);
  static void ChartboostInterstitialCache();
  static bool ChartboostInterstitialIsReady();
  static void ChartboostInterstitialShow();
  static void ChartboostIncentivizedVideoCache();
  static bool ChartboostIncentivizedVideoIsReady();
  static void ChartboostIncentivizedVideoShow();
  static void FlurryInterstitialCache(const char* szAdSpace);
  static bool FlurryInterstitialIsReady(const char* szAdSpace);
  static void FlurryInterstitialShow(const char* szAdSpace);
  static void FlurryIncentivizedVideoCache(const char* szAdSpace);
  static bool FlurryIncentivizedVideoIsReady(const char* szAdSpace);
  static void FlurryIncentivizedVideoShow(const char* szAdSpace);
  static void FlurryBannerShow(const char* szAdSpace);
  static void FlurryEnableTestAds(bool bEnable);
  static void setAppSpotAdMobPublisherID(const char* szId);
  static void InitHeyZap(const char* szId);
  static void HeyZapInterstitialCache();
  static bool HeyZapInterstitialIsReady();
  static void HeyZapInterstitialShow();
  static void HeyZapIncentivizedVideoCache();
  static bool HeyZapIncentivizedVideoIsReady();
  static void HeyZapIncentivizedVideoShow();
  static void InitSupersonic(const char* szAppKey, const char* szUserId);
  static void SupersonicInterstitialCache();
  static bool SupersonicInterstitialIsReady();
  static void SupersonicInterstitialShow();
  static void SupersonicIncentivizedVideoCache();
  static bool SupersonicIncentivizedVideoIsReady();
  static void SupersonicIncentivizedVideoShow();
  static void SupersonicOfferWallShow();
  static void SupersonicSetDebug(bool bDebug);
  static void InitRevMob(const char* szId);
  static void RevMobInterstitialCache();
  static bool RevMobInterstitialIsReady();
  static void RevMobInterstitialShow();
  static void RevMobDebugInfo();
  static void RevMobSetTestWithAds(bool bTest);
  static void InitKiip(const char* szKey, const char* szSecret);
  static void KiipSaveMoment(const char* szMoment);
  static void SetBannerVisible(bool bVisible);
  static void StopBanner();
  static void StopInterstitial();
  static void StopVideo();

  // Requests for one network bit: only notices on this platform; all return 0.
  static int RequestBanner(int nBit, const char* szId);
  static int RequestInterstitial(int nBit, const char* szId);
  static int RequestVideo(int nBit, const char* szId);

  static void SetBannerInfo(engine::Rect region, engine::Size size, float fRefreshRate);

  static void SetInterstitialDoneCallback(Callback fn);
  static void SetInterstitialErrorCallback(Callback fn);
  static void SetVideoDoneCallback(Callback fn);
  static void SetVideoErrorCallback(Callback fn);
  static void SetVideoCancelledCallback(Callback fn);
  static void SetOfferWallCreditCallback(IntCallback fn);
  static void SetOfferWallErrorCallback(IntCallback fn);
  static void SetOfferWallClosedCallback(Callback fn);
  static void SetRewardAcceptedCallback(IntCallback fn);
  static void SetRewardCancelledCallback(Callback fn);
  static void SetRewardErrorCallback(IntCallback fn);
  // Clears the interstitial, video and offer-wall callbacks (not the reward ones).
  static void ClearAdCallbacks();

  // Main thread: each calls its stored callback when one is set.
  static void CallInterstitialDoneCallback();
  static void CallInterstitialErrorCallback();
  static void CallVideoDoneCallback();
  static void CallVideoErrorCallback();
  static void CallVideoCancelledCallback();
  static void CallOfferWallCreditCallback(int nAmount);
  static void CallOfferWallErrorCallback(int nCode);
  static void CallOfferWallClosedCallback();
  static void CallRewardAcceptedCallback(int nAmount);
  static void CallRewardCancelledCallback();
  static void CallRewardErrorCallback(int nCode);

  // Any thread: queues an event for the main thread (the value for the int events).
  static void PostAdEvent(eMobAdEvent eEvent, int nValue = 0);
  // Main thread: delivers the queued events in order. Runs every frame once the ad
  // layer is in use; tests and scenes may call it directly.
  static void DeliverAdEvents();

  static int s_nInitFlags;
  static int s_nOldAdProviderRegistered;
  static engine::Rect s_sBannerRegion;
  static engine::Size s_sBannerSize;
  static float s_fBannerRefreshRate;

  static Callback msInterstitialDoneCallback;
  static Callback msInterstitialErrorCallback;
  static Callback msVideoDoneCallback;
  static Callback msVideoErrorCallback;
  static Callback msVideoCancelledCallback;
  static IntCallback msOfferWallCreditCallback;
  static IntCallback msOfferWallErrorCallback;
  static Callback msOfferWallClosedCallback;
  static IntCallback msRewardAcceptedCallback;
  static IntCallback msRewardErrorCallback;
  static Callback msRewardCancelledCallback;
};
