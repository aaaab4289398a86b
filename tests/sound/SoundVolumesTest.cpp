/*
 * Checks how the stored volume percentages reach the audio engine. ApplySoundVolumes divides them
 * by 100, or sends zero for both when the game is muted or other audio was playing at launch.
 * SetSoundVolumes silences the engine and later brings the stored values back. The last two tests
 * boot the game on a real JVM whose helper class gives a scripted answer about other audio.
 */
#include <gtest/gtest.h>

#include <jni.h>

#include <string>

#include "globals/Globals.h"
#include "sound/SoundVolumes.h"
#include "support/Harness.h"
#include "support/TestJvm.h"
#include "platform/jni/MobJava.h"

namespace {

TEST(SoundVolumes, StoredPercentagesUnlessMutedOrOtherAudioWasPlaying) {
  struct Case {
    bool mute, external;
    int sfx, music;
    float wantSfx, wantMusic;
  };
  const Case cases[] = {
      {false, false, 80, 30, 0.8f, 0.3f},
      {false, false, 0, 100, 0.0f, 1.0f},
      {true, false, 80, 30, 0, 0},
      {false, true, 80, 30, 0, 0},
      {true, true, 50, 50, 0, 0},
  };
  testsupport::Harness h;
  // Each case sets all four globals, so none depends on what the case before it left behind.
  for (const Case& c : cases) {
    g_bMute = c.mute;
    g_bExternalAudioPlaying = c.external;
    g_nVolumeSfx = c.sfx;
    g_nVolumeMusic = c.music;
    ApplySoundVolumes();
    EXPECT_FLOAT_EQ(h.audio().effectsVolume(), c.wantSfx) << c.mute << c.external << c.sfx;
    EXPECT_FLOAT_EQ(h.audio().musicVolume(), c.wantMusic) << c.mute << c.external << c.music;
  }
}

TEST(SoundVolumes, SilenceAndRestore) {
  testsupport::Harness h;
  // 73 and 20 differ from the default 80 and 30, so the restore is seen to use the current
  // percentages, which the silence must leave intact.
  g_nVolumeSfx = 73;
  g_nVolumeMusic = 20;
  SetSoundVolumes(true);
  EXPECT_EQ(h.audio().effectsVolume(), 0.0f);
  EXPECT_EQ(h.audio().musicVolume(), 0.0f);
  SetSoundVolumes(false);
  EXPECT_FLOAT_EQ(h.audio().effectsVolume(), 0.73f);
  EXPECT_FLOAT_EQ(h.audio().musicVolume(), 0.2f);
}

// Starts the VM with the host's helper answering nothing scripted before; with
// otherAudio it reports another application's audio at launch. False when the
// test cannot go on in this process.
bool startHelper(bool otherAudio) {
  if (!testsupport::startJvm(SOUND_TEST_HELPER_CLASSES)) return false;
  JNIEnv* env = testsupport::jvmEnv();
  jclass helper = env->FindClass(ZidOda::kHelperClass);
  EXPECT_NE(helper, nullptr);
  if (!helper) return false;
  // The answers are kept by the Java class, not by the harness, so one scripted by an earlier test
  // in this process would otherwise still be given.
  env->CallStaticVoidMethod(helper, env->GetStaticMethodID(helper, "clearAnswers", "()V"));
  if (otherAudio) {
    const jmethodID setAnswer =
        env->GetStaticMethodID(helper, "setAnswer", "(Ljava/lang/String;Ljava/lang/String;)V");
    jstring method = env->NewStringUTF("IsAudioAlreadyPlaying");
    jstring value = env->NewStringUTF("true");
    env->CallStaticVoidMethod(helper, setAnswer, method, value);
    // Native code called from no Java method has no frame that frees its local references on
    // return, so they are deleted by hand.
    env->DeleteLocalRef(method);
    env->DeleteLocalRef(value);
  }
  env->DeleteLocalRef(helper);
  return true;
}

TEST(SoundVolumes, OtherAudioPlayingAtLaunchStartsTheGameSilent) {
  if (!startHelper(true)) return;
  testsupport::Harness h;
  // The answer must be scripted before this call, because the launch is when the helper is asked.
  // The result goes into its own flag and leaves g_bMute, the player's setting, false.
  h.boot();
  EXPECT_TRUE(g_bExternalAudioPlaying);
  EXPECT_FALSE(g_bMute);
  ApplySoundVolumes();  // what the loading scene does
  EXPECT_EQ(h.audio().effectsVolume(), 0.0f);
  EXPECT_EQ(h.audio().musicVolume(), 0.0f);
}

TEST(SoundVolumes, WithoutOtherAudioTheLaunchUsesTheStoredVolumes) {
  if (!startHelper(false)) return;
  testsupport::Harness h;
  h.boot();
  EXPECT_FALSE(g_bExternalAudioPlaying);
  ApplySoundVolumes();
  EXPECT_FLOAT_EQ(h.audio().effectsVolume(), 0.8f);
  EXPECT_FLOAT_EQ(h.audio().musicVolume(), 0.3f);
}

}  // namespace
