/*
 * Connects the platform's native calls to the engine. The first init call creates the view and
 * starts the app delegate; a later one, finding a view, takes it that the graphics context was
 * lost and rebuilds the graphics state instead.
 */
#include "NativeEntry.h"

#include "AppDelegate.h"
#include "engine/Director.h"
#include "engine/MediaCaches.h"
#include "engine/NotificationCenter.h"
#include "engine/RenderBackend.h"
#include "engine/TextureCache.h"
#include "engine/jni/JniBridge.h"

namespace {

constexpr jint kJniVersion = 0x00010004;  // JNI 1.4
const char kComeToForegroundEvent[] = "event_come_to_foreground";

AppDelegate* g_pAppDelegate = nullptr;

void restoreLostContext(engine::Director& director) {
  engine::RenderBackend* backend = director.getRenderBackend();
  auto restore = [backend](engine::ContextStep step) {
    // Without a backend each step is skipped, but the texture reload and the event below still
    // run.
    if (backend) backend->restore(step);
  };
  restore(engine::ContextStep::Primitives);
  restore(engine::ContextStep::StateCache);
  restore(engine::ContextStep::DefaultShaders);
  restore(engine::ContextStep::Textures);
  engine::TextureCache::instance().reloadAllTextures();
  director.getNotificationCenter().post(kComeToForegroundEvent);
  restore(engine::ContextStep::Defaults);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  engine::jni::setJavaVM(vm);
  // The VM refuses to load a library that returns a version it does not support.
  return kJniVersion;
}

void PogwumpNativeInit(int width, int height) {
  engine::Director& director = engine::Director::get();
  // On this path width and height are not used and the running delegate is kept.
  if (director.hasView()) {
    restoreLostContext(director);
    return;
  }
  director.createView(width, height);
  engine::installMediaPurgeHook();
  g_pAppDelegate = new AppDelegate();
  g_pAppDelegate->run();
}

void PogwumpNativeShutdown() {
  delete g_pAppDelegate;
  g_pAppDelegate = nullptr;
}

}
