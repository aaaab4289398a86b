#include "zidoda/MobPlatformQueries.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/jni/JniBridge.h"
#include "zidoda/CMobPlatformServices.h"
#include "zidoda/MobJava.h"

using namespace ZidOda;
namespace jni = engine::jni;

namespace {

constexpr std::size_t kCountryCodeSize = 16;
char s_szCountryCode[kCountryCodeSize];

std::optional<std::string> helperString(const char* method) {
  return jni::callStaticString(kHelperClass, method, kSigString);
}

void copyHelperString(const char* method, char* out, int size) {
  if (size > 0) jni::callStaticString(kHelperClass, method, kSigString, out, static_cast<std::size_t>(size));
}

}  // namespace

void GetVersionString(char* out, int size) { copyHelperString("GetVersionString", out, size); }

void GetBuildString(char* out, int size) {
  CMobPlatformServices* services = CMobPlatformServices::Installed();
  const char* text = services ? services->BuildText() : nullptr;
  if (!text) {
    copyHelperString("GetBuildString", out, size);
  } else if (size > 0) {
    std::snprintf(out, static_cast<size_t>(size), "%s", text);
  }
}

void MobGetOSVersion(int* major, int* minor, int* rev) {
  *major = 4;
  *minor = 0;
  *rev = 0;
  if (const auto text = helperString("GetOSVersionString"))
    std::sscanf(text->c_str(), "%d.%d.%d", major, minor, rev);
}

void MobGetOSVersionString(char* out, std::size_t size) {
  if (const auto text = helperString("GetOSVersionString"))
    jni::copyBounded("Android " + *text, out, size);
}

bool MobIsAppInstalled(const char* packageId) {
  return jni::callStaticBoolean(kHelperClass, "IsAppInstalled", kSigStringToBoolean, {packageId})
      .value_or(false);
}

void MobGenerateGUID(char* out, std::size_t size) {
  std::string guid;
  if (const auto text = helperString("GenerateGUID")) {
    for (const char c : *text)
      if (c != '-') guid += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  jni::copyBounded(guid, out, size);
}

const char* MobGetCountryCode() {
  s_szCountryCode[0] = '\0';
  copyHelperString("GetCountryCode", s_szCountryCode, kCountryCodeSize);
  return s_szCountryCode;
}

long long MobGetAvailableMem() {
  return jni::callStaticLong(kHelperClass, "GetAvailMemory", kSigLong).value_or(0);
}

void MobCallGC() { jni::callStaticVoid(kHelperClass, "CallGC", kSigVoid); }

void MobVibrate() { jni::callStaticVoid(kHelperClass, "Vibrate", kSigVoid); }

void MobGetBundleIDString(char* out, int size) { copyHelperString("GetPackageName", out, size); }

bool IsAudioAlreadyPlaying() {
  return jni::callStaticBoolean(kHelperClass, "IsAudioAlreadyPlaying", kSigBoolean).value_or(false);
}
