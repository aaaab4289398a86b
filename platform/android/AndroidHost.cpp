#include "platform/android/AndroidHost.h"

#include "NativeEntry.h"
#include "engine/FileUtils.h"
#include "platform/jni/JniAdNetworks.h"

AndroidHost::AndroidHost() : core_({PogwumpNativeInit, PogwumpNativeShutdown}) {}

void AndroidHost::setPaths(const std::string& resourceRoot, const std::string& writableDir) {
  engine::FileUtils& files = engine::FileUtils::instance();
  files.setResourceRoots({resourceRoot});
  files.setWritablePath(writableDir);
}

void AndroidHost::surfaceReady(int widthPx, int heightPx) {
  if (core_.shutDown()) return;
  // The GLES render backend and the device audio backend do not exist yet: this is
  // where Director::setRenderBackend and AudioEngine::setBackend go once they do.
  static JniAdNetworks adNetworks;  // the ad networks' Java classes, for the whole run
  if (!core_.started()) CMobAdNetworks::Install(&adNetworks);
  core_.surfaceReady(widthPx, heightPx);
}

bool AndroidHost::frame(long long nowNanos) {
  if (!core_.started()) return true;  // no surface yet
  return core_.frameAt(static_cast<double>(nowNanos) * 1e-9);
}
