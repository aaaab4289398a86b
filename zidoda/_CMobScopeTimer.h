#pragma once
// A scope message that also takes the time of day when the region starts and ends.
// Writes nothing on this platform.
#include <sys/time.h>

#include "zidoda/_CMobScopeMsg.h"

class _CMobScopeTimer : public _CMobScopeMsg {
 public:
  explicit _CMobScopeTimer(const char* message);
  ~_CMobScopeTimer() override;

  const timeval& Start() const { return m_start; }

 private:
  timeval m_start{};
  timeval m_end{};
};
