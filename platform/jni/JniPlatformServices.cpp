/*
 * Forwards platform requests to static Java methods by name and signature. Calls with one string
 * and no result share passText, and text queries share helperString; the others call the bridge
 * directly. Bridge answers arrive as optionals: some methods hand them on, so the caller can tell
 * a missing answer from a real one, and others replace a missing answer with false or 0.
 */
#include "platform/jni/JniPlatformServices.h"

#include "engine/jni/JniBridge.h"
#include "platform/jni/MobJava.h"

using namespace ZidOda;
namespace jni = engine::jni;

namespace {

void passText(const char* method, const char* text) {
  jni::callStaticVoid(kHelperClass, method, kSigStringToVoid, {text});
}

// An empty optional passes through unchanged and becomes the result of Text.
std::optional<std::string> helperString(const char* method) {
  return jni::callStaticString(kHelperClass, method, kSigString);
}

}  // namespace

// Built on the first call and kept in static storage, so the pointer that JNI_OnLoad passes to
// Install stays valid while the program runs.
JniPlatformServices& JniPlatformServices::Instance() {
  static JniPlatformServices services;
  return services;
}

void JniPlatformServices::OpenURL(const char* url) { passText("OpenURL", url); }

void JniPlatformServices::SendFacebook(const char* encodedParameters) {
  passText("SendFacebook", encodedParameters);
}

void JniPlatformServices::SendTwitter(const char* text) { passText("SendTwitter", text); }

void JniPlatformServices::SendEmail(const char* subject, const char* body, const char* recipient) {
  // All three parameters are Java strings, so the signature cannot catch a swapped pair; the order
  // here must match the Java method.
  jni::callStaticVoid(kHelperClass, "SendEmail", kSigThreeStringsToVoid, {subject, body, recipient});
}

void JniPlatformServices::ComposeEmail(const char* subject, const char* body, const char* recipient,
                                       const char* fourth, const char* fifth) {
  jni::callStaticVoid(kHelperClass, "ComposeEmail", kSigFiveStringsToVoid,
                      {subject, body, recipient, fourth, fifth});
}

void JniPlatformServices::ComposeMessage(const char* text) { passText("ComposeMessage", text); }

bool JniPlatformServices::CanSendMessage() {
  return jni::callStaticBoolean(kHelperClass, "CanSendMessage", kSigBoolean).value_or(false);
}

int JniPlatformServices::CheckReachability() {
  // A missing answer becomes 0, which the caller cannot tell from a 0 returned by Java.
  return jni::callStaticInt(kHelperClass, "CheckReachability", kSigInt).value_or(0);
}

void JniPlatformServices::InitAnalytics(const char* key) { passText("InitAnalytics", key); }

void JniPlatformServices::LogEvent(const char* event) { passText("LogEvent", event); }

void JniPlatformServices::LogEventWithParam(const char* event, const char* name, const char* value) {
  jni::callStaticVoid(kHelperClass, "LogEventWithParam", kSigThreeStringsToVoid, {event, name, value});
}

// The optional is kept, unlike in IsAppInstalled: false means Java answered no, while empty means
// there was no answer.
std::optional<bool> JniPlatformServices::PathExists(const char* path) {
  return jni::callStaticBoolean(kHelperClass, "PathExists", kSigStringToBoolean, {path});
}

std::optional<bool> JniPlatformServices::RemoveDir(const char* path) {
  return jni::callStaticBoolean(kHelperClass, "RemoveDir", kSigStringToBoolean, {path});
}

std::optional<std::string> JniPlatformServices::Text(eMobPlatformText what) {
  // Without a default label, compilers that check enum switches can report a new enumerator left
  // out here. A value outside the cases falls through to the empty result.
  switch (what) {
    case kMobTextVersion: return helperString("GetVersionString");
    case kMobTextBuild: return helperString("GetBuildString");
    case kMobTextOSVersion: return helperString("GetOSVersionString");
    case kMobTextGUID: return helperString("GenerateGUID");
    case kMobTextCountryCode: return helperString("GetCountryCode");
    case kMobTextPackageName: return helperString("GetPackageName");
    // The model is a static field of an Android class, not a helper method, so it needs its own
    // bridge call.
    case kMobTextDeviceModel: return jni::getStaticStringField("android/os/Build", "MODEL");
  }
  return std::nullopt;
}

bool JniPlatformServices::IsAppInstalled(const char* packageId) {
  return jni::callStaticBoolean(kHelperClass, "IsAppInstalled", kSigStringToBoolean, {packageId})
      .value_or(false);
}

long long JniPlatformServices::AvailableMemory() {
  // Java's long has 64 bits, as long long does on Android; a plain long has only 32 on its 32-bit
  // targets.
  return jni::callStaticLong(kHelperClass, "GetAvailMemory", kSigLong).value_or(0);
}

void JniPlatformServices::CallGC() { jni::callStaticVoid(kHelperClass, "CallGC", kSigVoid); }

void JniPlatformServices::Vibrate() { jni::callStaticVoid(kHelperClass, "Vibrate", kSigVoid); }

bool JniPlatformServices::IsAudioAlreadyPlaying() {
  return jni::callStaticBoolean(kHelperClass, "IsAudioAlreadyPlaying", kSigBoolean).value_or(false);
}
