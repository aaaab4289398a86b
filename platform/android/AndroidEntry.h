#pragma once
// The native methods of the Java host's renderer class (PogwumpRenderer in the
// application's package, see JniNames.h). Each is a static native method there;
// every call comes from the GL thread (the Java side queues UI-thread events onto
// it). JNI_OnLoad is in platform/jni/JniOnLoad.cpp.
#include <jni.h>

#include "platform/android/JniNames.h"

extern "C" {

// Before the first init: the folder holding the unpacked "assets/" and the app's
// files folder (saves, downloads).
JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeSetPaths)(JNIEnv*, jclass, jstring resourceRoot,
                                                            jstring writableDir);
// onSurfaceChanged of a new GL context: starts the module, or rebuilds the lost one.
JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeInit)(JNIEnv*, jclass, jint width, jint height);
// onDrawFrame with System.nanoTime(): one frame. False once the game has ended.
JNIEXPORT jboolean JNICALL POGWUMP_JNI_RENDERER(nativeRender)(JNIEnv*, jclass, jlong nowNanos);
// Touches by pointer id, in view pixels with the origin at the top-left.
JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeTouchesBegin)(JNIEnv*, jclass, jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeTouchesMove)(JNIEnv*, jclass, jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeTouchesEnd)(JNIEnv*, jclass, jint id, jfloat x, jfloat y);
JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeTouchesCancel)(JNIEnv*, jclass, jint id, jfloat x, jfloat y);
// False when nothing in the game took the key: the activity then goes to the back.
JNIEXPORT jboolean JNICALL POGWUMP_JNI_RENDERER(nativeKeyBack)(JNIEnv*, jclass);
// Activity pause / resume: the application goes to the background / foreground.
JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeOnPause)(JNIEnv*, jclass);
JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeOnResume)(JNIEnv*, jclass);
// The game ended itself: the application object is destroyed; later calls do nothing.
JNIEXPORT void JNICALL POGWUMP_JNI_RENDERER(nativeShutdown)(JNIEnv*, jclass);

}

// The host behind these methods as a fresh process has it (no surface, not shut
// down), for runs of many sessions in one process; the module itself is reset by
// ResetProcessState.
void ResetAndroidHost();
