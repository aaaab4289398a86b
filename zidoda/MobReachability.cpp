#include "zidoda/MobReachability.h"

#include "engine/jni/JniBridge.h"
#include "zidoda/CMobPlatformServices.h"
#include "zidoda/MobJava.h"

int CheckReachability(const char*) {
  if (CMobPlatformServices* services = CMobPlatformServices::Installed())
    return services->CheckReachability();
  return engine::jni::callStaticInt(ZidOda::kHelperClass, "CheckReachability", ZidOda::kSigInt)
      .value_or(0);
}
