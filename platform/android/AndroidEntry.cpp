/*
 * Turns the Java renderer's native calls into calls on one process-wide host object, converting
 * JNI strings and booleans on the way. The host keeps the state between calls, so these functions
 * hold none and the order of calls is handled there. The build flag decides whether that host gets
 * a factory for a GLES renderer or none.
 */
#include "platform/android/AndroidEntry.h"

#include <string>

#include "platform/android/AndroidHost.h"
#ifdef POGWUMP_ANDROID_GLES
#include "platform/gles/GlesRenderer.h"
#endif

namespace {

#ifdef POGWUMP_ANDROID_GLES
// The device draws with OpenGL ES 2 into the GLSurfaceView's context.
AndroidHost g_host([] { return std::make_unique<GlesRenderer>(true); });
#else
// The desktop build of the natives, for the tests: they install a backend of their own.
AndroidHost g_host;
#endif

using Phase = AndroidHost::TouchPhase;

std::string text(JNIEnv* env, jstring value) {
  // A null string becomes an empty one, so the host receives a std::string in either case.
  if (!env || !value) return {};
  const char* chars = env->GetStringUTFChars(value, nullptr);
  if (!chars) return {};  // out of memory: the exception is pending for Java
  // The characters belong to the VM until released, so they are copied first.
  std::string copy(chars);
  env->ReleaseStringUTFChars(value, chars);
  return copy;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeSetPaths)(JNIEnv* env, jclass, jstring resourceRoot,
                                                            jstring writableDir) {
  g_host.setPaths(text(env, resourceRoot), text(env, writableDir));
}

JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeInit)(JNIEnv*, jclass, jint width, jint height) {
  g_host.surfaceReady(width, height);
}

JNIEXPORT jboolean JNICALL POGWUMP_JNI_RENDERER(nativeRender)(JNIEnv*, jclass, jlong nowNanos) {
  // Also true before the first surface, when the host draws nothing, so Java does not take an
  // early frame for the end of the game.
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

JNIEXPORT jboolean JNICALL POGWUMP_JNI_RENDERER(nativeKeyBack)(JNIEnv*, jclass) {
  return g_host.backKey() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeOnPause)(JNIEnv*, jclass) { g_host.pause(); }

JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeOnResume)(JNIEnv*, jclass) { g_host.resume(); }

JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeShutdown)(JNIEnv*, jclass) { g_host.shutdown(); }

}

// The renderer factory survives the reset, so the next surface can make a renderer again.
void ResetAndroidHost() { g_host.reset(); }
