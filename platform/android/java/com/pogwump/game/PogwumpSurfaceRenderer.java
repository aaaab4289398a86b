package com.pogwump.game;

import android.opengl.GLSurfaceView;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

// Runs on the GL thread. A new GL context (the first one, or one that replaced a
// lost context) reaches the module with the surface size; a size change within one
// context needs nothing, the game is portrait only. Each drawn frame is one step of
// the module with the current time.
final class PogwumpSurfaceRenderer implements GLSurfaceView.Renderer {
    private final PogwumpActivity activity;
    private final String resourceRoot;
    private final String writableDir;
    private boolean pathsGiven;
    private boolean newContext;
    private boolean ended;

    PogwumpSurfaceRenderer(PogwumpActivity activity, String resourceRoot, String writableDir) {
        this.activity = activity;
        this.resourceRoot = resourceRoot;
        this.writableDir = writableDir;
    }

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        newContext = true;
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        if (!newContext) return;
        newContext = false;
        if (!pathsGiven) {
            PogwumpRenderer.nativeSetPaths(resourceRoot, writableDir);
            pathsGiven = true;
        }
        PogwumpRenderer.nativeInit(width, height);
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        if (ended) return;
        if (!PogwumpRenderer.nativeRender(System.nanoTime())) {
            ended = true;
            PogwumpRenderer.nativeShutdown();
            activity.onGameEnded();
        }
    }
}
