package com.pogwump.game;

import android.app.Activity;
import android.os.Bundle;
import android.util.Log;
import android.view.KeyEvent;
import android.view.Window;
import android.view.WindowManager;

import java.io.File;
import java.io.IOException;

// The game's only activity: a full-screen GL view running the native module.
// Pause and resume reach the module on the GL thread before the view stops and
// after it starts again; the back key goes to the game, which decides what it means.
public class PogwumpActivity extends Activity {
    private static final String TAG = "Pogwump";

    static {
        System.loadLibrary("pogwump");
    }

    private PogwumpSurfaceView view;
    private boolean gameEnded;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        requestWindowFeature(Window.FEATURE_NO_TITLE);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_FULLSCREEN
                | WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        ZidOdaHelper.init(this);

        String resourceRoot;
        try {
            resourceRoot = AssetUnpacker.unpack(this).getPath();
        } catch (IOException e) {
            Log.e(TAG, "cannot unpack the game's files", e);
            resourceRoot = new File(getFilesDir(), AssetUnpacker.FOLDER).getPath();
        }
        view = new PogwumpSurfaceView(this, resourceRoot, getFilesDir().getPath());
        setContentView(view);
    }

    @Override
    protected void onPause() {
        super.onPause();
        view.queueEvent(PogwumpRenderer::nativeOnPause);
        view.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        view.queueEvent(PogwumpRenderer::nativeOnResume);
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK) {
            if (event.getRepeatCount() == 0) view.queueEvent(this::backKey);
            return true;
        }
        return super.onKeyDown(keyCode, event);
    }

    // On the GL thread. A key the game does not want sends the app to the back, as
    // everywhere else on the device.
    private void backKey() {
        if (!PogwumpRenderer.nativeKeyBack()) runOnUiThread(() -> moveTaskToBack(true));
    }

    // From the GL thread once the module has shut itself down.
    void onGameEnded() {
        runOnUiThread(() -> {
            gameEnded = true;
            finish();
        });
    }

    @Override
    protected void onDestroy() {
        super.onDestroy();
        // The module's state lives as long as the process and cannot start twice:
        // after the game ended itself the next launch needs a fresh process.
        if (gameEnded) System.exit(0);
    }
}
