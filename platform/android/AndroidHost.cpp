#include "platform/android/AndroidHost.h"

#include "NativeEntry.h"
#include "engine/BackKeyDispatcher.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RenderBackend.h"
#include "engine/TouchDispatcher.h"
#include "platform/android/TrustedCertificates.h"
#include "platform/jni/JniAdNetworks.h"
#include "zidoda/MobCurlGlobal.h"

namespace {

constexpr const char* kCaBundleName = "trusted_certificates.pem";

}  // namespace

AndroidHost::AndroidHost(RendererFactory makeRenderer) : makeRenderer_(std::move(makeRenderer)) {}

AndroidHost::~AndroidHost() = default;

void AndroidHost::reset() {
  RendererFactory factory = std::move(makeRenderer_);
  *this = AndroidHost(std::move(factory));
}

void AndroidHost::setPaths(const std::string& resourceRoot, const std::string& writableDir) {
  engine::FileUtils& files = engine::FileUtils::instance();
  files.setResourceRoots({resourceRoot});
  files.setWritablePath(writableDir);
  const std::string bundle = files.writablePath() + kCaBundleName;
  if (TrustedCertificates::WriteBundle(TrustedCertificates::SystemFolders(), bundle) > 0) MobSetCaBundle(bundle);
}

void AndroidHost::surfaceReady(int widthPx, int heightPx) {
  if (shutDown_) return;
  // The device audio backend does not exist yet: AudioEngine::setBackend goes here
  // once it does.
  if (!renderer_ && makeRenderer_) renderer_ = makeRenderer_();
  if (renderer_) engine::Director::get().setRenderBackend(renderer_.get());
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
  // Its GL objects go now, on the GL thread with the context still current.
  if (renderer_ && engine::Director::get().getRenderBackend() == renderer_.get())
    engine::Director::get().setRenderBackend(nullptr);
  renderer_.reset();
}
