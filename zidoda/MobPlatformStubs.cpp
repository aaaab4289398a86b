/*
 * Fixed answers and empty actions; the notice from SetIdleTimerState appears only while the plain
 * log level is on.
 */
#include "zidoda/MobPlatformStubs.h"

#include "zidoda/MobDebugLog.h"

bool MobIsRetina() { return false; }

bool MobAppAllowsNotifications() { return false; }

void MobPrintStackTrace(const char*) {}

void SetIdleTimerState(bool) { MobDebugLog("Need to implement SetIdleTimerState()"); }
