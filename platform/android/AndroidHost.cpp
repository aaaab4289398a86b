#include "platform/android/AndroidHost.h"

#include "app/NativeEntry.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RenderBackend.h"
#include "platform/android/TrustedCertificates.h"
#include "platform/jni/JniAdNetworks.h"
#include "zidoda/MobCurlGlobal.h"

namespace {

constexpr const char* kCaBundleName = "trusted_certificates.pem";

}  // namespace

AndroidHost::AndroidHost(RendererFactory makeRenderer)
    : makeRenderer_(std::move(makeRenderer)), core_({PogwumpNativeInit, PogwumpNativeShutdown}) {}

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
  if (core_.shutDown()) return;
  // The device audio backend does not exist yet: AudioEngine::setBackend goes here
  // once it does.
  if (!renderer_ && makeRenderer_) renderer_ = makeRenderer_();
  if (renderer_) engine::Director::get().setRenderBackend(renderer_.get());
  static JniAdNetworks adNetworks;  // the ad networks' Java classes, for the whole run
  if (!core_.started()) CMobAdNetworks::Install(&adNetworks);
  core_.surfaceReady(widthPx, heightPx);
}

bool AndroidHost::frame(long long nowNanos) {
  if (!core_.started()) return true;  // no surface yet
  return core_.frameAt(static_cast<double>(nowNanos) * 1e-9);
}

void AndroidHost::shutdown() {
  if (!core_.started() || core_.shutDown()) return;
  core_.shutdown();
  // Its GL objects go now, on the GL thread with the context still current.
  if (renderer_ && engine::Director::get().getRenderBackend() == renderer_.get())
    engine::Director::get().setRenderBackend(nullptr);
  renderer_.reset();
}
