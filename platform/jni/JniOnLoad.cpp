// The module's first native call on Android: System.loadLibrary runs it before any
// native method. The VM is kept for the JNI bridge, and from here on the framework
// reaches the platform through the Java helper.
#include <jni.h>

#include "engine/jni/JniBridge.h"
#include "platform/jni/JniPlatformServices.h"

namespace {
constexpr jint kJniVersion = 0x00010004;  // JNI 1.4
}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  engine::jni::setJavaVM(vm);
  CMobPlatformServices::Install(&JniPlatformServices::Instance());
  return kJniVersion;
}
