#pragma once
// Questions answered by the Java side of the application (ZidOdaHelper). Where the
// helper or the method is missing (always on the desktop) each one takes the
// default given here. Texts are copied bounded by the destination size.
#include <cstddef>

// Application version text, e.g. "1.0.5"; out unchanged when missing.
void GetVersionString(char* out, int size);
// Build text (its decimal value is the build number); out unchanged when missing.
void GetBuildString(char* out, int size);
// Android version from "major.minor.rev"; fields that do not parse stay 4, 0, 0.
void MobGetOSVersion(int* major, int* minor, int* rev);
// "Android <version>"; out unchanged when missing.
void MobGetOSVersionString(char* out, std::size_t size);
// Whether the package with that id is installed; false when missing.
bool MobIsAppInstalled(const char* packageId);
// A fresh GUID as upper-case hex digits without dashes; "" when missing.
void MobGenerateGUID(char* out, std::size_t size);
// The user's country code, in a buffer overwritten by the next call; "" when missing.
const char* MobGetCountryCode();
// Free memory in bytes; 0 when missing.
long long MobGetAvailableMem();
void MobCallGC();
void MobVibrate();
// The application's package name; out unchanged when missing.
void MobGetBundleIDString(char* out, int size);
// Whether another application is playing audio; false when missing.
bool IsAudioAlreadyPlaying();
