#pragma once
// Framework start-up and platform detection: window sizes, the device model read
// from the Android build properties, and the layout factors derived from them.

namespace ZidOda {

constexpr int kMobModelNameSize = 32;

// Device codes of g_uModelName.
enum : unsigned {
  kMobModelKindleFire1stGen = 15,
  kMobModelKindleFire2ndGen = 16,
  kMobModelKindleFireHD7 = 17,
  kMobModelKindleFireHD7_2ndGen = 18,
  kMobModelKindleFireHD89Wifi = 19,
  kMobModelKindleFireHD89Wan = 20,
  kMobModelKindleFireHDX7Wifi = 21,
  kMobModelKindleFireHDX7Wan = 22,
  kMobModelKindleFireHDX89Wifi = 23,
  kMobModelKindleFireHDX89Wan = 24,
  kMobModelNookColor = 25,
  kMobModelNookTablet = 26,
  kMobModelNookHD = 27,
  kMobModelNookHDPlus = 28,
  kMobModelAmazonFireTV = 30,
  kMobModelOtherAndroid = 31,
};

extern unsigned g_uModelName;                    // device code, 0 until detected
extern char g_szModelName[kMobModelNameSize];    // display name (support e-mail)
extern bool g_bIsLowRes;                         // cleared at start-up, never set

}  // namespace ZidOda

// Brings up the framework for a design space of nWidth x nHeight (768 x 1024).
void ZidOdaInit(int nWidth, int nHeight);
// Ends the framework's debug log.
void ZidOdaShutdown();

// Reads the window sizes and the device model and resets the layout factors.
void ZidOdaSetAndroidPlatform();
// Other platforms: nothing to do here.
void ZidOdaSetWindowsPlatform();
void ZidOdaSetIosPlatform();
void ZidOdaSetMacPlatform();
void ZidOdaSetWP8Platform();
