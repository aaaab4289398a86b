#pragma once
// Features this platform does not have.

bool MobIsRetina();                  // false
bool MobAppAllowsNotifications();    // false
void MobPrintStackTrace(const char* message);  // nothing
void SetIdleTimerState(bool enabled);          // a notice in the debug log only
