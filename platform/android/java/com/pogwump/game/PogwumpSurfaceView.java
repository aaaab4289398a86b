package com.pogwump.game;

import android.annotation.SuppressLint;
import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;

// The GL surface: an OpenGL ES 2 context kept over pauses where the device can,
// and touches handed to the module on the GL thread, one call per pointer.
@SuppressLint("ViewConstructor")
final class PogwumpSurfaceView extends GLSurfaceView {
    PogwumpSurfaceView(PogwumpActivity activity, String resourceRoot, String writableDir) {
        super(activity);
        setEGLContextClientVersion(2);
        setPreserveEGLContextOnPause(true);
        setRenderer(new PogwumpSurfaceRenderer(activity, resourceRoot, writableDir));
        setFocusableInTouchMode(true);
    }

    @SuppressLint("ClickableViewAccessibility")
    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int action = event.getActionMasked();
        switch (action) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                queuePointer(event, event.getActionIndex(), Phase.BEGIN);
                return true;
            case MotionEvent.ACTION_MOVE:
                for (int i = 0; i < event.getPointerCount(); ++i) queuePointer(event, i, Phase.MOVE);
                return true;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                queuePointer(event, event.getActionIndex(), Phase.END);
                return true;
            case MotionEvent.ACTION_CANCEL:
                for (int i = 0; i < event.getPointerCount(); ++i) queuePointer(event, i, Phase.CANCEL);
                return true;
            default:
                return super.onTouchEvent(event);
        }
    }

    private enum Phase { BEGIN, MOVE, END, CANCEL }

    // The event is recycled after onTouchEvent: its values are read here.
    private void queuePointer(MotionEvent event, int index, Phase phase) {
        final int id = event.getPointerId(index);
        final float x = event.getX(index);
        final float y = event.getY(index);
        queueEvent(() -> {
            switch (phase) {
                case BEGIN: PogwumpRenderer.nativeTouchesBegin(id, x, y); break;
                case MOVE: PogwumpRenderer.nativeTouchesMove(id, x, y); break;
                case END: PogwumpRenderer.nativeTouchesEnd(id, x, y); break;
                case CANCEL: PogwumpRenderer.nativeTouchesCancel(id, x, y); break;
            }
        });
    }
}
