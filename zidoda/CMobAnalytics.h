#pragma once
// Named events for the analytics service, through the Java side (or the host's
// platform services). Nothing is sent unless init succeeded, and init refuses while
// ZidOda::g_bDisableAnalytics is set, so that switch takes effect at the next start.
#include "zidoda/MobDebugLog.h"

class CMobAnalytics {
 public:
  static constexpr int kEventSize = 256;

  CMobAnalytics() = default;
  virtual ~CMobAnalytics() = default;

  bool init(const char* key);
  // The event name is formatted printf-style (cut to kEventSize - 1 bytes); pass a
  // built name as logEvent("%s", name).
  void logEvent(const char* format, ...) MOB_PRINTF(2, 3);
  void logEventWithParam(const char* event, const char* name, const char* value);

  bool IsInitialized() const { return m_bInitialized; }

 private:
  bool m_bInitialized = false;
};
