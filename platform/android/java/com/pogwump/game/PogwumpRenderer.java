package com.pogwump.game;

// The native module's entry points (libpogwump.so, platform/android/AndroidEntry.h).
// Every call is made on the GL thread, the module's main thread: the surface
// renderer calls them directly, the activity and the view queue theirs onto it.
final class PogwumpRenderer {
    private PogwumpRenderer() {}

    // Before the first init: the folder holding the unpacked "assets/" and the
    // app's files folder.
    static native void nativeSetPaths(String resourceRoot, String writableDir);
    // A new GL context with its surface size: starts the module, or rebuilds the lost one.
    static native void nativeInit(int width, int height);
    // One frame at System.nanoTime(); false once the game has ended.
    static native boolean nativeRender(long nowNanos);
    // Pointer id and view coordinates in pixels (origin at the top-left).
    static native void nativeTouchesBegin(int id, float x, float y);
    static native void nativeTouchesMove(int id, float x, float y);
    static native void nativeTouchesEnd(int id, float x, float y);
    static native void nativeTouchesCancel(int id, float x, float y);
    // False when nothing in the game took the key.
    static native boolean nativeKeyBack();
    static native void nativeOnPause();
    static native void nativeOnResume();
    static native void nativeShutdown();
}
