#include "zidoda/CMobAnalytics.h"

#include <cstdarg>
#include <cstdio>

#include "engine/jni/JniBridge.h"
#include "zidoda/CMobPlatformServices.h"
#include "zidoda/MobGlobalData.h"
#include "zidoda/MobJava.h"

using namespace ZidOda;
namespace jni = engine::jni;

bool CMobAnalytics::init(const char* key) {
  if (g_bDisableAnalytics) return false;
  if (CMobPlatformServices* services = CMobPlatformServices::Installed())
    services->InitAnalytics(key);
  else
    jni::callStaticVoid(kHelperClass, "InitAnalytics", kSigStringToVoid, {key});
  m_bInitialized = true;
  return true;
}

void CMobAnalytics::logEvent(const char* format, ...) {
  if (!m_bInitialized) return;
  char event[kEventSize];
  std::va_list args;
  va_start(args, format);
  std::vsnprintf(event, sizeof event, format, args);
  va_end(args);
  if (CMobPlatformServices* services = CMobPlatformServices::Installed())
    services->LogEvent(event);
  else
    jni::callStaticVoid(kHelperClass, "LogEvent", kSigStringToVoid, {event});
}

void CMobAnalytics::logEventWithParam(const char* event, const char* name, const char* value) {
  if (!m_bInitialized) return;
  if (CMobPlatformServices* services = CMobPlatformServices::Installed())
    services->LogEventWithParam(event, name, value);
  else
    jni::callStaticVoid(kHelperClass, "LogEventWithParam", kSigThreeStringsToVoid,
                        {event, name, value});
}
