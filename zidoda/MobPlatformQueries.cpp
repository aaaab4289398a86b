/*
 * Forwards each question to the object returned by CMobPlatformServices::Current and turns
 * optional texts into C strings or numbers. How a missing text shows depends on the function: some
 * leave the caller's buffer alone, while the GUID and the country code come back empty.
 */
#include "zidoda/MobPlatformQueries.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/TextCopy.h"
#include "zidoda/CMobPlatformServices.h"

namespace {

constexpr std::size_t kCountryCodeSize = 16;
char s_szCountryCode[kCountryCodeSize];

std::optional<std::string> platformText(eMobPlatformText what) {
  return CMobPlatformServices::Current().Text(what);
}

// out is left as it was when the platform has no answer.
void copyPlatformText(eMobPlatformText what, char* out, int size) {
  // Checked while still signed, since a negative size would turn into a huge std::size_t.
  if (size <= 0) return;
  if (const auto text = platformText(what)) engine::copyBounded(*text, out, static_cast<std::size_t>(size));
}

}  // namespace

void GetVersionString(char* out, int size) { copyPlatformText(kMobTextVersion, out, size); }

void GetBuildString(char* out, int size) { copyPlatformText(kMobTextBuild, out, size); }

// The defaults are stored first because sscanf fills the fields in order and stops at the first
// mismatch: "5.1" gives 5, 1, 0. None of the pointers may be null.
void MobGetOSVersion(int* major, int* minor, int* rev) {
  *major = 4;
  *minor = 0;
  *rev = 0;
  if (const auto text = platformText(kMobTextOSVersion))
    std::sscanf(text->c_str(), "%d.%d.%d", major, minor, rev);
}

void MobGetOSVersionString(char* out, std::size_t size) {
  if (const auto text = platformText(kMobTextOSVersion))
    engine::copyBounded("Android " + *text, out, size);
}

bool MobIsAppInstalled(const char* packageId) {
  return CMobPlatformServices::Current().IsAppInstalled(packageId);
}

void MobGenerateGUID(char* out, std::size_t size) {
  std::string guid;
  if (const auto text = platformText(kMobTextGUID)) {
    // "ab-12" becomes "AB12". The unsigned char cast is needed because toupper is undefined for
    // negative values other than EOF.
    for (const char c : *text)
      if (c != '-') guid += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  engine::copyBounded(guid, out, size);
}

const char* MobGetCountryCode() {
  // Emptied first because copyPlatformText leaves the buffer alone without an answer, and the
  // previous call's code would otherwise be returned.
  s_szCountryCode[0] = '\0';
  copyPlatformText(kMobTextCountryCode, s_szCountryCode, kCountryCodeSize);
  return s_szCountryCode;
}

long long MobGetAvailableMem() { return CMobPlatformServices::Current().AvailableMemory(); }

void MobCallGC() { CMobPlatformServices::Current().CallGC(); }

void MobVibrate() { CMobPlatformServices::Current().Vibrate(); }

void MobGetBundleIDString(char* out, int size) { copyPlatformText(kMobTextPackageName, out, size); }

bool IsAudioAlreadyPlaying() { return CMobPlatformServices::Current().IsAudioAlreadyPlaying(); }
