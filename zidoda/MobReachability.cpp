/*
 * Passes the question to whichever platform services are current at the call.
 */
#include "zidoda/MobReachability.h"

#include "zidoda/CMobPlatformServices.h"

int CheckReachability(const char*) { return CMobPlatformServices::Current().CheckReachability(); }
