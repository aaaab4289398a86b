#pragma once
// Entry points the host calls. On Android JNI_OnLoad (platform/jni) comes first,
// then the renderer's native init with the surface size; the desktop host and the
// tests call native init directly.

extern "C" {

// First call: creates the view of the given size and the application, and
// launches it. Any later call means the GL context was lost and the surface
// recreated: the engine rebuilds its GL state and reloads textures, and
// "event_come_to_foreground" is posted once. The game state is not touched.
void PogwumpNativeInit(int width, int height);

// Destroys the application object (its shutdown). On Android the process simply
// ends; the desktop host and tests call this before they exit.
void PogwumpNativeShutdown();

}
