/*
 * Guards the platform's analytics service with one flag per object: init sets it after starting
 * the service, and both logging calls return silently until then.
 */
#include "zidoda/CMobAnalytics.h"

#include <cstdarg>
#include <cstdio>

#include "zidoda/CMobPlatformServices.h"
#include "zidoda/MobGlobalData.h"

using namespace ZidOda;

bool CMobAnalytics::init(const char* key) {
  if (g_bDisableAnalytics) return false;
  CMobPlatformServices::Current().InitAnalytics(key);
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
  CMobPlatformServices::Current().LogEvent(event);
}

// Passes its strings on unformatted, unlike logEvent, where a percent sign starts a conversion.
void CMobAnalytics::logEventWithParam(const char* event, const char* name, const char* value) {
  if (!m_bInitialized) return;
  CMobPlatformServices::Current().LogEventWithParam(event, name, value);
}
