/*
 * Starts the framework and fills the layout globals that other code reads. ZidOdaInit sets up
 * logging and random numbers, stores the design size, then lets ZidOdaSetAndroidPlatform replace
 * it with the director's real sizes and identify the device. The content scale comes last, worked
 * out from the design size. The device lookup may also correct the height, so it has to run after
 * the sizes are read.
 */
#include "zidoda/ZidOdaPlatform.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "engine/Director.h"
#include "engine/StartValues.h"
#include "engine/TextCopy.h"
#include "zidoda/CMobFile.h"
#include "zidoda/CMobPlatformServices.h"
#include "zidoda/MobDebugLog.h"
#include "zidoda/MobLayout.h"
#include "zidoda/MobRandom.h"

namespace ZidOda {

unsigned g_uModelName = 0;
char g_szModelName[kMobModelNameSize] = "";
bool g_bIsLowRes = false;
// Registers the start values that the process reset puts back.
const engine::StartValues kStartValues(g_uModelName, g_szModelName, g_bIsLowRes);

}  // namespace ZidOda

using namespace ZidOda;

namespace {

struct DeviceEntry {
  const char* model;
  unsigned code;
  const char* name;  // null: the display name stays as it is
};

// Compared exactly, in this order.
const DeviceEntry kDevices[] = {
    {"Kindle Fire", kMobModelKindleFire1stGen, "Kindle Fire 1st Gen"},
    {"KFOT", kMobModelKindleFire2ndGen, "Kindle Fire 2nd Gen"},
    {"KFTT", kMobModelKindleFireHD7, "Kindle Fire HD 7"},
    {"KFJWI", kMobModelKindleFireHD89Wifi, "Kindle Fire HD 8.9 wifi"},
    {"KFJWA", kMobModelKindleFireHD89Wan, "Kindle Fire HD 8.9 wan"},
    {"KFSOWI", kMobModelKindleFireHD7_2ndGen, "Kindle Fire HD 7 2nd Gen"},
    {"KFTHWI", kMobModelKindleFireHDX7Wifi, "Kindle Fire HDX 7 wifi"},
    {"KFTHWA", kMobModelKindleFireHDX7Wan, "Kindle Fire HDX 7 wan"},
    {"KFAPWI", kMobModelKindleFireHDX89Wifi, "Kindle Fire HDX 8.9 wifi"},
    {"KFAPWA", kMobModelKindleFireHDX89Wan, "Kindle Fire HDX 8.9 wan"},
    {"BNRV200", kMobModelNookColor, nullptr},
    {"NOOKcolor", kMobModelNookColor, nullptr},
    {"BNTV250", kMobModelNookTablet, nullptr},
    {"BNTV250A", kMobModelNookTablet, nullptr},
    {"BNTV400", kMobModelNookHD, nullptr},
    {"BNTV600", kMobModelNookHDPlus, nullptr},
};

// The first-generation Kindle Fire reports its height without the system bar.
constexpr int kKindleFireLandscapeHeight = 580;
constexpr int kKindleFirePortraitHeight = 1004;

// A raw model text can be of any length, so the buffer size goes along with the copy.
void setModelName(const std::string& name) {
  engine::copyBounded(name, g_szModelName, sizeof(g_szModelName));
}

void applyDeviceModel(const std::string& model) {
  for (const DeviceEntry& device : kDevices) {
    // Whole-string match, which is why "BNTV250" and "BNTV250A" each have an entry.
    if (model == device.model) {
      g_uModelName = device.code;
      if (device.name) setModelName(device.name);
      if (device.code == kMobModelKindleFire1stGen) {
        // Orientation comes from the sizes just read from the director; equal sides count as
        // portrait. Both heights are replaced, while the widths stay.
        const int height = g_nWidth > g_nHeight ? kKindleFireLandscapeHeight : kKindleFirePortraitHeight;
        g_nHeight = height;
        g_nContentHeight = height;
      }
      return;
    }
  }
  // Tests for a prefix: rfind with position 0 can only match at the start, so "AFTB" passes and
  // "XAFT" does not.
  if (model.rfind("AFT", 0) == 0) {
    g_uModelName = kMobModelAmazonFireTV;
    setModelName("Amazon Fire TV");
    return;
  }
  // An unknown device shows its raw model text as the display name.
  g_uModelName = kMobModelOtherAndroid;
  setModelName(model);
}

}  // namespace

void ZidOdaInit(int nWidth, int nHeight) {
  g_bIsLowRes = false;
  MobDebugInitialize();
  // Must come before MobRandInit, which fills its tables from lrand48.
  srand48(std::time(nullptr));
  MobRandInit();

  g_nWidth = g_nContentWidth = nWidth;
  g_nHeight = g_nContentHeight = nHeight;
  // The content scale multiplies into the position scale: a second start in
  // the same process (a host brought up again) must begin from 1 as the first.
  g_fPosScaleX = g_fPosScaleY = 1.0f;

  // Nook entries carry no display name and leave this buffer alone, so without the clearing a
  // second start could show the previous name.
  g_szModelName[0] = '\0';
  ZidOdaSetAndroidPlatform();

  CMobFile::GetCachePath();
  CMobFile::CheckDocPath();
  CMobFile::GetDownloadContentPath();

  // Has to follow ZidOdaSetAndroidPlatform, which sets the position scale back to 1 and would wipe
  // out the factor multiplied in here.
  ZidOdaSetContentScale(nWidth, nHeight);
}

void ZidOdaShutdown() { MobDebugShutdown(); }

void ZidOdaSetAndroidPlatform() {
  engine::Director& director = engine::Director::get();
  const engine::Size points = director.getWinSize();
  const engine::Size pixels = director.getWinSizeInPixels();
  // The plain sizes are in points and the content sizes in pixels; they differ when the director's
  // content scale is not 1.
  g_nWidth = static_cast<int32_t>(points.width);
  g_nHeight = static_cast<int32_t>(points.height);
  g_nContentWidth = static_cast<int32_t>(pixels.width);
  g_nContentHeight = static_cast<int32_t>(pixels.height);

  const std::optional<std::string> model = CMobPlatformServices::Current().Text(kMobTextDeviceModel);
  // Without a model text the sizes above are already stored, but the device code, name and scale
  // factors keep their earlier values.
  if (!model) return;
  applyDeviceModel(*model);

  g_fContentScaleX = g_fContentScaleY = director.getContentScaleFactor();
  g_fPosScaleX = g_fPosScaleY = 1.0f;
}

void ZidOdaSetWindowsPlatform() {}
void ZidOdaSetIosPlatform() {}
void ZidOdaSetMacPlatform() {}
void ZidOdaSetWP8Platform() {}
