#include "platform/android/AndroidHost.h"

#include "NativeEntry.h"
#include "engine/BackKeyDispatcher.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/TouchDispatcher.h"
#include "platform/jni/JniAdNetworks.h"

void AndroidHost::setPaths(const std::string& resourceRoot, const std::string& writableDir) {
  engine::FileUtils& files = engine::FileUtils::instance();
  files.setResourceRoots({resourceRoot});
  files.setWritablePath(writableDir);
}

void AndroidHost::surfaceReady(int widthPx, int heightPx) {
  if (shutDown_) return;
  // The GLES render backend and the device audio backend do not exist yet: this is
  // where Director::setRenderBackend and AudioEngine::setBackend go once they do.
  static JniAdNetworks adNetworks;  // the ad networks' Java classes, for the whole run
  if (!started_) CMobAdNetworks::Install(&adNetworks);
  PogwumpNativeInit(widthPx, heightPx);
  started_ = true;
  clock_.reset();  // rebuilding textures is not frame time
}

bool AndroidHost::frame(long long nowNanos) {
  if (!started_) return true;  // no surface yet
  if (shutDown_) return false;
  engine::Director& director = engine::Director::get();
  if (director.isEnded()) return false;
  if (lifecycle_.takeClockRestart()) clock_.reset();  // time spent away is not a frame's dt
  float dt = 0;
  if (director.isAnimating())
    dt = clock_.tick(nowNanos);
  else
    clock_.reset();
  director.step(dt);
  return !director.isEnded();
}

void AndroidHost::touch(TouchPhase phase, int id, float x, float y) {
  if (!running()) return;
  engine::Director& director = engine::Director::get();
  engine::TouchDispatcher& touches = director.getTouchDispatcher();
  const engine::Vec2 where(x, engine::HostLifecycle::flipY(y, director.getWinSizeInPixels().height));
  switch (phase) {
    case TouchPhase::Began: touches.touchBegan(id, where); break;
    case TouchPhase::Moved: touches.touchMoved(id, where); break;
    case TouchPhase::Ended: touches.touchEnded(id, where); break;
    case TouchPhase::Cancelled: touches.touchCancelled(id); break;
  }
}

bool AndroidHost::backKey() {
  return running() && engine::Director::get().getBackKeyDispatcher().backKeyPressed();
}

void AndroidHost::pause() {
  if (running()) lifecycle_.toBackground();
}

void AndroidHost::resume() {
  if (running()) lifecycle_.toForeground();
}

void AndroidHost::shutdown() {
  if (!running()) return;
  PogwumpNativeShutdown();
  shutDown_ = true;
}
