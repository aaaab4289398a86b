#include "platform/android/AndroidEntry.h"

#include "platform/android/AndroidHost.h"

namespace {

AndroidHost g_host;

using Phase = AndroidHost::TouchPhase;

}  // namespace

extern "C" {

JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeInit)(JNIEnv*, jclass, jint width, jint height) {
  g_host.surfaceReady(width, height);
}

JNIEXPORT jboolean JNICALL POGWUMP_JNI_RENDERER(nativeRender)(JNIEnv*, jclass, jlong nowNanos) {
  return g_host.frame(nowNanos) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeTouchesBegin)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  g_host.touch(Phase::Began, id, x, y);
}

JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeTouchesMove)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  g_host.touch(Phase::Moved, id, x, y);
}

JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeTouchesEnd)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  g_host.touch(Phase::Ended, id, x, y);
}

JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeTouchesCancel)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
  g_host.touch(Phase::Cancelled, id, x, y);
}

JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeKeyBack)(JNIEnv*, jclass) { g_host.backKey(); }

JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeOnPause)(JNIEnv*, jclass) { g_host.pause(); }

JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeOnResume)(JNIEnv*, jclass) { g_host.resume(); }

JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeShutdown)(JNIEnv*, jclass) { g_host.shutdown(); }

}
