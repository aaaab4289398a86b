/*
 * Joins the game's ad code to the networks' Java classes in both directions. Outgoing calls look
 * up a class name by provider value in one table, then pass through CallVoid or CallBoolean, which
 * skip the Java call when the lookup gives null. Incoming natives turn a Java callback into an
 * event number with an optional integer. RegisterNativeCallbacks links the two sides: until it has
 * run for a network, that network's class has no native methods bound from here.
 */
#include "platform/jni/JniAdNetworks.h"

#include "engine/jni/JniBridge.h"
#include "zidoda/BuildSettings.h"
#include "zidoda/CMobAds.h"

namespace jni = engine::jni;

namespace {

constexpr char kSigVoid[] = "()V";
constexpr char kSigBoolean[] = "()Z";
constexpr char kSigStringToVoid[] = "(Ljava/lang/String;)V";
constexpr char kSigIntToVoid[] = "(I)V";

// One row ties a provider value to its class. The value is compared for equality, so a mask
// combining two providers matches no row.
struct sNetworkClass {
  int nBit;
  const char* szClass;
};

// Adjacent string literals are joined at compile time, so the package macro must expand to a
// literal and not to a variable.
#define POGWUMP_AD_CLASS(name) POGWUMP_JAVA_PACKAGE "/" name

const sNetworkClass kNetworkClasses[] = {
    {kMobAdProvider_Amazon, POGWUMP_AD_CLASS("MobAmazonAds")},
    {kMobAdProvider_AppLovin, POGWUMP_AD_CLASS("MobAppLovinAds")},
    {kMobAdProvider_Flurry, POGWUMP_AD_CLASS("MobFlurryAds")},
    {kMobAdProvider_Millennial, POGWUMP_AD_CLASS("MobMillennialAds")},
    {kMobAdProvider_Supersonic, POGWUMP_AD_CLASS("MobSupersonicAds")},
    {kMobAdProvider_Chartboost, POGWUMP_AD_CLASS("MobChartboostAds")},
    {kMobAdProvider_HeyZap, POGWUMP_AD_CLASS("MobHeyZapAds")},
};

#undef POGWUMP_AD_CLASS

void JNICALL InterstitialDoneNative(JNIEnv*, jclass) { CMobAds::PostAdEvent(kMobAdEventInterstitialDone); }
void JNICALL InterstitialErrorNative(JNIEnv*, jclass) { CMobAds::PostAdEvent(kMobAdEventInterstitialError); }
void JNICALL VideoDoneNative(JNIEnv*, jclass) { CMobAds::PostAdEvent(kMobAdEventVideoDone); }
void JNICALL VideoErrorNative(JNIEnv*, jclass) { CMobAds::PostAdEvent(kMobAdEventVideoError); }
void JNICALL VideoCancelledNative(JNIEnv*, jclass) { CMobAds::PostAdEvent(kMobAdEventVideoCancelled); }
// The amount travels as the event's second argument, as the code does in OfferWallErrorNative.
void JNICALL OfferWallCreditNative(JNIEnv*, jclass, jint nAmount) {
  CMobAds::PostAdEvent(kMobAdEventOfferWallCredit, nAmount);
}
void JNICALL OfferWallErrorNative(JNIEnv*, jclass, jint nCode) {
  CMobAds::PostAdEvent(kMobAdEventOfferWallError, nCode);
}
void JNICALL OfferWallClosedNative(JNIEnv*, jclass) { CMobAds::PostAdEvent(kMobAdEventOfferWallClosed); }

// JNI takes non-const name and signature pointers but does not write through them.
char* Text(const char* s) { return const_cast<char*>(s); }
// The two overloads accept just the native shapes used here, so a function with other parameters
// fails to compile. The signature string beside it in the table is not checked and must be kept in
// step by hand.
void* Fn(void (*fn)(JNIEnv*, jclass)) { return reinterpret_cast<void*>(fn); }
void* Fn(void (*fn)(JNIEnv*, jclass, jint)) { return reinterpret_cast<void*>(fn); }

// In this order: every network takes the first kCommonNatives, Supersonic all.
const JNINativeMethod kNatives[] = {
    {Text("CallInterstitialDoneCallback"), Text(kSigVoid), Fn(InterstitialDoneNative)},
    {Text("CallInterstitialErrorCallback"), Text(kSigVoid), Fn(InterstitialErrorNative)},
    {Text("CallVideoDoneCallback"), Text(kSigVoid), Fn(VideoDoneNative)},
    {Text("CallVideoErrorCallback"), Text(kSigVoid), Fn(VideoErrorNative)},
    {Text("CallVideoCancelledCallback"), Text(kSigVoid), Fn(VideoCancelledNative)},
    {Text("CallOfferWallCreditCallback"), Text(kSigIntToVoid), Fn(OfferWallCreditNative)},
    {Text("CallOfferWallErrorCallback"), Text(kSigIntToVoid), Fn(OfferWallErrorNative)},
    {Text("CallOfferWallClosedCallback"), Text(kSigVoid), Fn(OfferWallClosedNative)},
};
// Length of the shared prefix of kNatives. A row inserted among the first five would push
// CallVideoCancelledCallback to index 5, and the networks that take the prefix would no longer get
// it.
constexpr int kCommonNatives = 5;
constexpr int kAllNatives = static_cast<int>(sizeof(kNatives) / sizeof(kNatives[0]));

void CallVoid(int nNetwork, const char* szMethod) {
  if (const char* cls = JniAdNetworks::ClassName(nNetwork)) jni::callStaticVoid(cls, szMethod, kSigVoid);
}

// The null test comes first, so an unknown network answers false without entering JNI. An empty
// result from the bridge also becomes false.
bool CallBoolean(int nNetwork, const char* szMethod) {
  const char* cls = JniAdNetworks::ClassName(nNetwork);
  return cls && jni::callStaticBoolean(cls, szMethod, kSigBoolean).value_or(false);
}

}  // namespace

extern "C" {
void JNICALL MobAdsRewardAcceptedNative(JNIEnv*, jclass, jint nAmount) {
  CMobAds::PostAdEvent(kMobAdEventRewardAccepted, nAmount);
}
void JNICALL MobAdsRewardCancelledNative(JNIEnv*, jclass) { CMobAds::PostAdEvent(kMobAdEventRewardCancelled); }
void JNICALL MobAdsRewardErrorNative(JNIEnv*, jclass, jint nCode) {
  CMobAds::PostAdEvent(kMobAdEventRewardError, nCode);
}
}

// Linear search over the table. The result points to a string literal, so callers may keep it and
// must not free it.
const char* JniAdNetworks::ClassName(int nNetwork) {
  for (const sNetworkClass& entry : kNetworkClasses)
    if (entry.nBit == nNetwork) return entry.szClass;
  return nullptr;
}

void JniAdNetworks::InterstitialCache(int nNetwork) { CallVoid(nNetwork, "InterstitialCache"); }
bool JniAdNetworks::InterstitialIsReady(int nNetwork) { return CallBoolean(nNetwork, "InterstitialIsReady"); }
void JniAdNetworks::InterstitialShow(int nNetwork) { CallVoid(nNetwork, "InterstitialShow"); }
void JniAdNetworks::IncentivizedVideoCache(int nNetwork) { CallVoid(nNetwork, "IncentivizedVideoCache"); }
bool JniAdNetworks::IncentivizedVideoIsReady(int nNetwork) {
  return CallBoolean(nNetwork, "IncentivizedVideoIsReady");
}
void JniAdNetworks::IncentivizedVideoShow(int nNetwork) { CallVoid(nNetwork, "IncentivizedVideoShow"); }

void JniAdNetworks::SetApID(int nNetwork, const char* szId) {
  if (const char* cls = ClassName(nNetwork)) jni::callStaticVoid(cls, "SetApID", kSigStringToVoid, {szId});
}

// An unknown network returns false before any JNI call; otherwise the result is that of the
// bridge. AppLovin, for example, passes a count of 5 and Supersonic 8, both reading the same table
// from its start.
bool JniAdNetworks::RegisterNativeCallbacks(int nNetwork) {
  const char* cls = ClassName(nNetwork);
  if (!cls) return false;
  const int count = nNetwork == kMobAdProvider_Supersonic ? kAllNatives : kCommonNatives;
  return jni::registerNatives(cls, kNatives, count);
}
