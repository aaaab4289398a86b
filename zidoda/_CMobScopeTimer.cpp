/*
 * Takes the start time after the base has copied the message, so the copying is not counted.
 */
#include "zidoda/_CMobScopeTimer.h"

_CMobScopeTimer::_CMobScopeTimer(const char* message) : _CMobScopeMsg(message) {
  gettimeofday(&m_start, nullptr);
}

_CMobScopeTimer::~_CMobScopeTimer() { gettimeofday(&m_end, nullptr); }
