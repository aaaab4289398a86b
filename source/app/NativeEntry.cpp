/*
 * Starts, restores and ends the application for the host. The director's view tells a first init
 * from a later one: without a view the application is created and run, with one only the GL side
 * is rebuilt.
 */
#include "app/NativeEntry.h"

#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/RenderBackend.h"
#include "engine/TextureCache.h"

namespace {

const char kComeToForegroundEvent[] = "event_come_to_foreground";

AppDelegate* g_pAppDelegate = nullptr;

void restoreLostContext(engine::Director& director) {
  engine::RenderBackend* backend = director.getRenderBackend();
  auto restore = [backend](engine::ContextStep step) {
    if (backend) backend->restore(step);
  };
  restore(engine::ContextStep::Primitives);
  restore(engine::ContextStep::StateCache);
  restore(engine::ContextStep::DefaultShaders);
  restore(engine::ContextStep::Textures);
  engine::TextureCache::instance().reloadAllTextures();
  // Posted only after the textures are reloaded, so that listeners do not run before that.
  director.getNotificationCenter().post(kComeToForegroundEvent);
  restore(engine::ContextStep::Defaults);
}

}  // namespace

extern "C" {

void PogwumpNativeInit(int width, int height) {
  engine::Director& director = engine::Director::get();
  if (director.hasView()) {
    restoreLostContext(director);
    return;
  }
  director.createView(width, height);
  g_pAppDelegate = new AppDelegate();
  g_pAppDelegate->run();
}

void PogwumpNativeShutdown() {
  // Deleting null does nothing, so this may be called with no application running.
  delete g_pAppDelegate;
  g_pAppDelegate = nullptr;
}

}
