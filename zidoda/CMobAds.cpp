/*
 * Passes ad calls for AppLovin and Millennial on to the installed networks object, and brings the
 * outcomes back to the game's callbacks. A call goes out only if its network's bit was enabled by
 * Init() and an object is installed; most also connect the network's events first. Outcomes come
 * back separately: PostAdEvent() queues them from any thread, and DeliverAdEvents(), run by the
 * scheduler, takes them and calls the matching callback. The flags, the last registered network
 * and the callbacks are static and have no lock, so only the queue is for use between threads.
 */
#include "zidoda/CMobAds.h"

#include "engine/StartValues.h"
#include "zidoda/CMobAdEventQueue.h"
#include "zidoda/CMobAdNetworks.h"
#include "zidoda/MobDebugLog.h"
#include "zidoda/MobPlatformQueries.h"

// Zero until Init() runs, so before that every network counts as disabled.
int CMobAds::s_nInitFlags = 0;
// The bit last given to RegisterNativeCallbacks(), not a set of all the networks registered so
// far.
int CMobAds::s_nOldAdProviderRegistered = 0;
engine::Rect CMobAds::s_sBannerRegion;
engine::Size CMobAds::s_sBannerSize;
float CMobAds::s_fBannerRefreshRate = 60.0f;

CMobAds::Callback CMobAds::msInterstitialDoneCallback = nullptr;
CMobAds::Callback CMobAds::msInterstitialErrorCallback = nullptr;
CMobAds::Callback CMobAds::msVideoDoneCallback = nullptr;
CMobAds::Callback CMobAds::msVideoErrorCallback = nullptr;
CMobAds::Callback CMobAds::msVideoCancelledCallback = nullptr;
CMobAds::IntCallback CMobAds::msOfferWallCreditCallback = nullptr;
CMobAds::IntCallback CMobAds::msOfferWallErrorCallback = nullptr;
CMobAds::Callback CMobAds::msOfferWallClosedCallback = nullptr;
CMobAds::IntCallback CMobAds::msRewardAcceptedCallback = nullptr;
CMobAds::IntCallback CMobAds::msRewardErrorCallback = nullptr;
CMobAds::Callback CMobAds::msRewardCancelledCallback = nullptr;
const engine::StartValues kStartValues(CMobAds::s_nInitFlags, CMobAds::s_nOldAdProviderRegistered, CMobAds::s_sBannerRegion,
    CMobAds::s_sBannerSize, CMobAds::s_fBannerRefreshRate, CMobAds::msInterstitialDoneCallback,
    CMobAds::msInterstitialErrorCallback, CMobAds::msVideoDoneCallback, CMobAds::msVideoErrorCallback,
    CMobAds::msVideoCancelledCallback, CMobAds::msOfferWallCreditCallback, CMobAds::msOfferWallErrorCallback,
    CMobAds::msOfferWallClosedCallback, CMobAds::msRewardAcceptedCallback, CMobAds::msRewardErrorCallback,
    CMobAds::msRewardCancelledCallback);

namespace {

// Networks whose completion events can be connected.
constexpr int kRegisterableProviders = kMobAdProvider_Amazon | kMobAdProvider_AppLovin | kMobAdProvider_Flurry |
                                       kMobAdProvider_Millennial | kMobAdProvider_Supersonic |
                                       kMobAdProvider_Chartboost | kMobAdProvider_HeyZap;

// n & (n - 1) clears the lowest set bit: 8 & 7 is 0, so 8 passes, while 12 & 11 leaves 8, so 12
// fails. Zero would pass that test and is ruled out first.
bool IsSingleBit(int n) { return n != 0 && (n & (n - 1)) == 0; }

bool IsEnabled(int nBit) { return (CMobAds::s_nInitFlags & nBit) != 0; }

// The installed networks when nBit is enabled, else null (every call a no-op).
CMobAdNetworks* Network(int nBit) { return IsEnabled(nBit) ? CMobAdNetworks::Installed() : nullptr; }

// An AppLovin operation: registers the callbacks first.
CMobAdNetworks* AppLovin() {
  if (!IsEnabled(kMobAdProvider_AppLovin)) return nullptr;
  // Connected before the caller starts its operation, so that an ad which finishes or fails
  // quickly already has a way to report it.
  CMobAds::RegisterNativeCallbacks(kMobAdProvider_AppLovin);
  return CMobAdNetworks::Installed();
}

// A Millennial cache or show: the SDK needs memory, so the VM collects first.
CMobAdNetworks* MillennialWithGC() {
  // Tested first, so a disabled network costs neither a collection nor a registration.
  if (!IsEnabled(kMobAdProvider_Millennial)) return nullptr;
  MobCallGC();
  CMobAds::RegisterNativeCallbacks(kMobAdProvider_Millennial);
  return CMobAdNetworks::Installed();
}

// The video calls register in the same way but do without the collection.
CMobAdNetworks* MillennialRegistered() {
  if (!IsEnabled(kMobAdProvider_Millennial)) return nullptr;
  CMobAds::RegisterNativeCallbacks(kMobAdProvider_Millennial);
  return CMobAdNetworks::Installed();
}

// An unset callback is allowed: its event is then simply dropped.
void Call(CMobAds::Callback fn) {
  if (fn) fn();
}

void Call(CMobAds::IntCallback fn, int n) {
  if (fn) fn(n);
}

// The notice of a request for a network this platform does not serve in that form.
int RequestNotice(const char* szRequest, int nBit, bool bMillennialToo) {
  if (nBit == kMobAdProvider_AppLovin && IsEnabled(nBit))
    MobDebugLog("Need to implement CMobAds::%s(kMobAdProvider_AppLovin)\n", szRequest);
  else if (bMillennialToo && nBit == kMobAdProvider_Millennial && IsEnabled(nBit))
    MobDebugLog("Need to implement CMobAds::%s(kMobAdProvider_Millennial)\n", szRequest);
  // The result is 0 for every network, enabled or not; only the log differs.
  return 0;
}

}  // namespace

void CMobAds::Init(int nFlags) {
  // A bit masked out here fails every later IsEnabled() test, whatever the caller asked for.
  s_nInitFlags = nFlags & ~kMobAdUnwiredProviders;
  // Done whatever the flags are, so events posted later are taken even if no network is enabled.
  CMobAdEventQueue::Get().EnsureDelivery(DeliverAdEvents);
}

void CMobAds::RegisterNativeCallbacks(int nBit) {
  // Makes the call cheap enough to precede each operation. As one bit is remembered, a switch from
  // AppLovin to Millennial and back registers at each change, while repeated calls for the same
  // network stop here.
  if (nBit == s_nOldAdProviderRegistered) return;
  // Zero, a combination of bits or a network outside the list connects nothing, but is still
  // remembered below, so the next call for the earlier network registers again.
  if (IsSingleBit(nBit) && (nBit & kRegisterableProviders) != 0) {
    if (CMobAdNetworks* networks = CMobAdNetworks::Installed()) networks->RegisterNativeCallbacks(nBit);
    // Repeating this does no harm: it returns at once while the delivery is still scheduled.
    CMobAdEventQueue::Get().EnsureDelivery(DeliverAdEvents);
  }
  s_nOldAdProviderRegistered = nBit;
}

// --- AppLovin -------------------------------------------------------------------------

void CMobAds::AppLovinInterstitialCache() {
  if (CMobAdNetworks* n = AppLovin()) n->InterstitialCache(kMobAdProvider_AppLovin);
}

bool CMobAds::AppLovinInterstitialIsReady() {
  // Even this query registers the callbacks, unlike its Millennial counterpart. With the network
  // disabled or nothing installed, n is null and the answer is false.
  CMobAdNetworks* n = AppLovin();
  return n && n->InterstitialIsReady(kMobAdProvider_AppLovin);
}

void CMobAds::AppLovinInterstitialShow() {
  // Returns nothing about the ad itself: the outcome arrives later as a posted event.
  if (CMobAdNetworks* n = AppLovin()) n->InterstitialShow(kMobAdProvider_AppLovin);
}

void CMobAds::AppLovinInterstitialStop() {
  if (IsEnabled(kMobAdProvider_AppLovin)) MobDebugLog("Need to implement CMobAds::AppLovinInterstitialStop()\n");
}

void CMobAds::AppLovinIncentivizedVideoCache() {
  if (CMobAdNetworks* n = AppLovin()) n->IncentivizedVideoCache(kMobAdProvider_AppLovin);
}

bool CMobAds::AppLovinIncentivizedVideoIsReady() {
  CMobAdNetworks* n = AppLovin();
  return n && n->IncentivizedVideoIsReady(kMobAdProvider_AppLovin);
}

void CMobAds::AppLovinIncentivizedVideoShow() {
  if (CMobAdNetworks* n = AppLovin()) n->IncentivizedVideoShow(kMobAdProvider_AppLovin);
}

void CMobAds::AppLovinSetDebug(bool) {}
void CMobAds::AppLovinTrackLevelComplete(int) {}

// --- Millennial -----------------------------------------------------------------------

void CMobAds::SetMillennialApID(const char* szId) {
  // Goes through Network(), so setting the id neither registers callbacks nor starts a collection.
  if (CMobAdNetworks* n = Network(kMobAdProvider_Millennial)) n->SetApID(kMobAdProvider_Millennial, szId);
}

void CMobAds::MillennialInterstitialCache() {
  if (CMobAdNetworks* n = MillennialWithGC()) n->InterstitialCache(kMobAdProvider_Millennial);
}

bool CMobAds::MillennialInterstitialIsReady() {
  // Uses Network() rather than MillennialWithGC(), so asking repeatedly whether an ad is ready
  // does not run a collection each time.
  CMobAdNetworks* n = Network(kMobAdProvider_Millennial);
  return n && n->InterstitialIsReady(kMobAdProvider_Millennial);
}

void CMobAds::MillennialInterstitialShow() {
  // The show collects again even if the cache has just done so.
  if (CMobAdNetworks* n = MillennialWithGC()) n->InterstitialShow(kMobAdProvider_Millennial);
}

void CMobAds::MillennialIncentivizedVideoCache() {
  if (CMobAdNetworks* n = MillennialRegistered()) n->IncentivizedVideoCache(kMobAdProvider_Millennial);
}

bool CMobAds::MillennialIncentivizedVideoIsReady() {
  // As for interstitials, asking changes nothing: the callbacks are registered by the cache and
  // show calls.
  CMobAdNetworks* n = Network(kMobAdProvider_Millennial);
  return n && n->IncentivizedVideoIsReady(kMobAdProvider_Millennial);
}

void CMobAds::MillennialIncentivizedVideoShow() {
  if (CMobAdNetworks* n = MillennialRegistered()) n->IncentivizedVideoShow(kMobAdProvider_Millennial);
}

// --- networks without wiring ----------------------------------------------------------

void CMobAds::AmazonInterstitialCache() {}
// The networks of this section answer false without looking at the flags, so a caller that tests
// readiness before showing will not try to show one of their ads.
bool CMobAds::AmazonInterstitialIsReady() { return false; }
void CMobAds::AmazonInterstitialShow() {}
void CMobAds::SetAmazonAppKey(const char*) {}
void CMobAds::InitChartboost(const char*, const char*) {}
void CMobAds::ChartboostInterstitialCache() {}
bool CMobAds::ChartboostInterstitialIsReady() { return false; }
void CMobAds::ChartboostInterstitialShow() {}
void CMobAds::ChartboostIncentivizedVideoCache() {}
bool CMobAds::ChartboostIncentivizedVideoIsReady() { return false; }
void CMobAds::ChartboostIncentivizedVideoShow() {}
void CMobAds::FlurryInterstitialCache(const char*) {}
bool CMobAds::FlurryInterstitialIsReady(const char*) { return false; }
void CMobAds::FlurryInterstitialShow(const char*) {}
void CMobAds::FlurryIncentivizedVideoCache(const char*) {}
bool CMobAds::FlurryIncentivizedVideoIsReady(const char*) { return false; }
void CMobAds::FlurryIncentivizedVideoShow(const char*) {}
void CMobAds::FlurryBannerShow(const char*) {}
void CMobAds::FlurryEnableTestAds(bool) {}
void CMobAds::setAppSpotAdMobPublisherID(const char*) {}
void CMobAds::InitHeyZap(const char*) {}
void CMobAds::HeyZapInterstitialCache() {}
bool CMobAds::HeyZapInterstitialIsReady() { return false; }
void CMobAds::HeyZapInterstitialShow() {}
void CMobAds::HeyZapIncentivizedVideoCache() {}
bool CMobAds::HeyZapIncentivizedVideoIsReady() { return false; }
void CMobAds::HeyZapIncentivizedVideoShow() {}
void CMobAds::InitSupersonic(const char*, const char*) {}
void CMobAds::SupersonicInterstitialCache() {}
bool CMobAds::SupersonicInterstitialIsReady() { return false; }
void CMobAds::SupersonicInterstitialShow() {}
void CMobAds::SupersonicIncentivizedVideoCache() {}
bool CMobAds::SupersonicIncentivizedVideoIsReady() { return false; }
void CMobAds::SupersonicIncentivizedVideoShow() {}
void CMobAds::SupersonicOfferWallShow() {}
void CMobAds::SupersonicSetDebug(bool) {}
void CMobAds::InitRevMob(const char*) {}
void CMobAds::RevMobInterstitialCache() {}
bool CMobAds::RevMobInterstitialIsReady() { return false; }
void CMobAds::RevMobInterstitialShow() {}
void CMobAds::RevMobDebugInfo() {}
void CMobAds::RevMobSetTestWithAds(bool) {}
void CMobAds::InitKiip(const char*, const char*) {}
void CMobAds::KiipSaveMoment(const char*) {}
void CMobAds::SetBannerVisible(bool) {}
void CMobAds::StopBanner() {}
void CMobAds::StopInterstitial() {}
void CMobAds::StopVideo() {}

// --- requests and banner --------------------------------------------------------------

int CMobAds::RequestBanner(int nBit, const char*) { return RequestNotice("RequestBanner", nBit, true); }

// Logs a notice for AppLovin or Millennial when nBit is exactly that bit and is enabled; a
// combination of bits logs nothing.
int CMobAds::RequestInterstitial(int nBit, const char*) { return RequestNotice("RequestInterstitial", nBit, true); }

// Passing false leaves Millennial out, so a video request for it returns 0 without a notice.
int CMobAds::RequestVideo(int nBit, const char*) { return RequestNotice("RequestVideo", nBit, false); }

void CMobAds::SetBannerInfo(engine::Rect region, engine::Size size, float fRefreshRate) {
  // The values are only stored; no network is told about them.
  s_sBannerRegion = region;
  s_sBannerSize = size;
  s_fBannerRefreshRate = fRefreshRate;
}

// --- callbacks ------------------------------------------------------------------------

void CMobAds::SetInterstitialDoneCallback(Callback fn) {
  // Stored like the other callbacks and used by the delivery; the log line has no effect on that.
  msInterstitialDoneCallback = fn;
  MobDebugLog("Need to implement CMobAds::SetInterstitialDoneCallback()\n");
}

void CMobAds::SetInterstitialErrorCallback(Callback fn) {
  msInterstitialErrorCallback = fn;
  MobDebugLog("Need to implement CMobAds::SetInterstitialErrorCallback()\n");
}

// The pointer is read when an event is delivered, not when it is posted, so a new callback also
// gets events already waiting in the queue. Null switches the notification off.
void CMobAds::SetVideoDoneCallback(Callback fn) { msVideoDoneCallback = fn; }
void CMobAds::SetVideoErrorCallback(Callback fn) { msVideoErrorCallback = fn; }
void CMobAds::SetVideoCancelledCallback(Callback fn) { msVideoCancelledCallback = fn; }
void CMobAds::SetOfferWallCreditCallback(IntCallback fn) { msOfferWallCreditCallback = fn; }
void CMobAds::SetOfferWallErrorCallback(IntCallback fn) { msOfferWallErrorCallback = fn; }
void CMobAds::SetOfferWallClosedCallback(Callback fn) { msOfferWallClosedCallback = fn; }
void CMobAds::SetRewardAcceptedCallback(IntCallback fn) { msRewardAcceptedCallback = fn; }
void CMobAds::SetRewardCancelledCallback(Callback fn) { msRewardCancelledCallback = fn; }
void CMobAds::SetRewardErrorCallback(IntCallback fn) { msRewardErrorCallback = fn; }

void CMobAds::ClearAdCallbacks() {
  // The queue is left alone: events of the cleared kinds still waiting in it are taken as usual
  // and then dropped, because Call() skips a null pointer.
  msInterstitialDoneCallback = nullptr;
  msInterstitialErrorCallback = nullptr;
  msVideoDoneCallback = nullptr;
  msVideoErrorCallback = nullptr;
  msVideoCancelledCallback = nullptr;
  msOfferWallCreditCallback = nullptr;
  msOfferWallErrorCallback = nullptr;
  msOfferWallClosedCallback = nullptr;
}

// These run the callback at once on the calling thread. Code on a network's own thread has to use
// PostAdEvent() instead, which leaves the call to the main thread.
void CMobAds::CallInterstitialDoneCallback() { Call(msInterstitialDoneCallback); }
void CMobAds::CallInterstitialErrorCallback() { Call(msInterstitialErrorCallback); }
void CMobAds::CallVideoDoneCallback() { Call(msVideoDoneCallback); }
void CMobAds::CallVideoErrorCallback() { Call(msVideoErrorCallback); }
void CMobAds::CallVideoCancelledCallback() { Call(msVideoCancelledCallback); }
// The number is handed on unchanged, whether it is an amount or a code.
void CMobAds::CallOfferWallCreditCallback(int nAmount) { Call(msOfferWallCreditCallback, nAmount); }
void CMobAds::CallOfferWallErrorCallback(int nCode) { Call(msOfferWallErrorCallback, nCode); }
void CMobAds::CallOfferWallClosedCallback() { Call(msOfferWallClosedCallback); }
void CMobAds::CallRewardAcceptedCallback(int nAmount) { Call(msRewardAcceptedCallback, nAmount); }
void CMobAds::CallRewardCancelledCallback() { Call(msRewardCancelledCallback); }
void CMobAds::CallRewardErrorCallback(int nCode) { Call(msRewardErrorCallback, nCode); }

// --- delivery to the main thread ------------------------------------------------------

void CMobAds::PostAdEvent(eMobAdEvent eEvent, int nValue) { CMobAdEventQueue::Get().Post(eEvent, nValue); }

void CMobAds::DeliverAdEvents() {
  CMobAdEventQueue::sEvent event;
  // Take() copies the event out and releases the queue's lock before the callback runs, so a
  // callback may post events itself without a deadlock. Such an event is handled by this same
  // loop: if the callback of the last queued event posts another, the next Take() returns it. The
  // loop ends once the queue is empty.
  while (CMobAdEventQueue::Get().Take(&event)) {
    switch (event.eEvent) {
      // The interstitial callbacks take no argument, so a value posted with such an event is
      // ignored.
      case kMobAdEventInterstitialDone: CallInterstitialDoneCallback(); break;
      case kMobAdEventInterstitialError: CallInterstitialErrorCallback(); break;
      case kMobAdEventVideoDone: CallVideoDoneCallback(); break;
      case kMobAdEventVideoError: CallVideoErrorCallback(); break;
      case kMobAdEventVideoCancelled: CallVideoCancelledCallback(); break;
      case kMobAdEventOfferWallCredit: CallOfferWallCreditCallback(event.nValue); break;
      case kMobAdEventOfferWallError: CallOfferWallErrorCallback(event.nValue); break;
      case kMobAdEventOfferWallClosed: CallOfferWallClosedCallback(); break;
      // An event posted with the value 5 ends in msRewardAcceptedCallback(5).
      case kMobAdEventRewardAccepted: CallRewardAcceptedCallback(event.nValue); break;
      case kMobAdEventRewardCancelled: CallRewardCancelledCallback(); break;
      case kMobAdEventRewardError: CallRewardErrorCallback(event.nValue); break;
    }
  }
}
