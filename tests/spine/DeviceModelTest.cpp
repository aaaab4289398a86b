// The device model comes from the static field MODEL of android.os.Build; these
// tests run a real JVM with a stand-in class whose MODEL they set.
#include <gtest/gtest.h>

#include <string>

#include "app/NativeEntry.h"
#include "engine/Director.h"
#include "engine/jni/JniBridge.h"
#include "support/Harness.h"
#include "support/TestJvm.h"
#include "zidoda/MobLayout.h"
#include "zidoda/ZidOdaPlatform.h"

using namespace ZidOda;

namespace {

// A null model stores a Java null in MODEL. The assertion returns from this helper alone, not from
// the test that called it.
void setModel(const char* model) {
  JNIEnv* env = testsupport::jvmEnv();
  jclass build = env->FindClass("android/os/Build");
  ASSERT_NE(build, nullptr);
  jfieldID field = env->GetStaticFieldID(build, "MODEL", "Ljava/lang/String;");
  jstring value = model ? env->NewStringUTF(model) : nullptr;
  env->SetStaticObjectField(build, field, value);
  if (value) env->DeleteLocalRef(value);
  env->DeleteLocalRef(build);
}

// Lets a test repeat the framework's start-up with a window size and model of its own, several
// times in one test if needed.
class DeviceModel : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::startJvm(SPINE_TEST_CLASSES); }

  // Framework start-up on a window of w x h with the given MODEL.
  void start(const char* model, int w, int h) {
    // The order matters: the window and MODEL must be in place before ZidOdaInit, which reads
    // both. The model code is zeroed so that one left by an earlier start cannot pass for a new
    // result.
    engine::Director::reset();
    engine::Director::get().createView(w, h);
    setModel(model);
    g_uModelName = 0;
    // 768 x 1024 is the design size, which stays fixed while the window's size varies.
    ZidOdaInit(768, 1024);
  }

  testsupport::Harness harness_;
};

}  // namespace

// Code 31 is for a model that is not in the table, and the name is then MODEL itself. "Kindle Fire
// HD" gets it although "Kindle Fire" is an entry, so a matching beginning is not enough; "kfot"
// gets it for its case.
TEST_F(DeviceModel, TableIsExactCaseSensitiveAndInOrder) {
  struct Case {
    const char* model;
    unsigned code;
    const char* name;
  };
  const Case cases[] = {
      {"KFOT", 16, "Kindle Fire 2nd Gen"},
      {"KFTT", 17, "Kindle Fire HD 7"},
      {"KFSOWI", 18, "Kindle Fire HD 7 2nd Gen"},
      {"KFJWI", 19, "Kindle Fire HD 8.9 wifi"},
      {"KFAPWA", 24, "Kindle Fire HDX 8.9 wan"},
      {"NOOKcolor", 25, ""},
      {"BNTV250A", 26, ""},
      {"BNTV600", 28, ""},
      {"AFTB", 30, "Amazon Fire TV"},
      {"AFT", 30, "Amazon Fire TV"},
      {"kfot", 31, "kfot"},
      {"Kindle Fire HD", 31, "Kindle Fire HD"},
      {"aftb", 31, "aftb"},
      {"Pixel 7", 31, "Pixel 7"},
  };
  for (const Case& c : cases) {
    start(c.model, 768, 1024);
    EXPECT_EQ(g_uModelName, c.code) << c.model;
    EXPECT_STREQ(g_szModelName, c.name) << c.model;
    // The height stays as the window gave it; the correction in the next test belongs to one
    // model.
    EXPECT_EQ(g_nHeight, 1024) << c.model;
  }
}

TEST_F(DeviceModel, FirstKindleFireHeightIsCorrectedByOrientation) {
  start("Kindle Fire", 600, 1024);
  EXPECT_EQ(g_uModelName, 15u);
  EXPECT_STREQ(g_szModelName, "Kindle Fire 1st Gen");
  // 20 is taken off the height whichever way the window is turned: 1024 - 20 = 1004 here and 600 -
  // 20 = 580 below. The content height, vertical scale and window size must follow it.
  EXPECT_EQ(g_nHeight, 1004);
  EXPECT_EQ(g_nContentHeight, 1004);
  EXPECT_FLOAT_EQ(g_fPosScaleY, 1004.0f / 1024.0f);
  EXPECT_EQ(MobGetWinSize(), engine::Size(600, 1004));

  start("Kindle Fire", 1024, 600);
  EXPECT_EQ(g_nHeight, 580);
  EXPECT_EQ(g_nContentHeight, 580);
  EXPECT_EQ(MobGetWinSize(), engine::Size(1024, 580));
}

TEST_F(DeviceModel, LongModelNameIsCutToItsBuffer) {
  // 40 characters have to exceed kMobModelNameSize - 1 for the cut to show; the last byte of the
  // buffer is the terminator.
  const std::string model(40, 'M');
  start(model.c_str(), 768, 1024);
  EXPECT_EQ(g_uModelName, 31u);
  EXPECT_EQ(std::string(g_szModelName), model.substr(0, kMobModelNameSize - 1));
}

TEST_F(DeviceModel, NoModelLeavesDeviceGlobalsAndStillLaysOut) {
  // Set to 1 first, so the scales checked below can only come from this start: 1200 / 768 = 1.5625
  // and 1920 / 1024 = 1.875.
  g_fPosScaleX = g_fPosScaleY = 1.0f;
  start(nullptr, 1200, 1920);
  EXPECT_EQ(g_uModelName, 0u);
  EXPECT_STREQ(g_szModelName, "");
  EXPECT_FLOAT_EQ(g_fPosScaleX, 1.5625f);
  EXPECT_FLOAT_EQ(g_fPosScaleY, 1.875f);
}

TEST_F(DeviceModel, OnLoadHandsTheVmToTheBridgeAndAsksForJni14) {
  JavaVM* vm = engine::jni::javaVM();
  // Cleared so that the last check proves JNI_OnLoad stored the VM. That call also puts it back
  // for later tests, which need it. 0x00010004 is JNI version 1.4.
  engine::jni::setJavaVM(nullptr);
  EXPECT_EQ(JNI_OnLoad(vm, nullptr), 0x00010004);
  EXPECT_EQ(engine::jni::javaVM(), vm);
}
