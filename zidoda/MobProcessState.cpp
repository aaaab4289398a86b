/*
 * Drops the process-wide managers, installed services and registered names, then resets the
 * engine's own state. The log closes after the managers, since a message written later could open
 * the default file again.
 */
#include "zidoda/MobProcessState.h"

#include "engine/ProcessState.h"
#include "zidoda/CAnimationManager.h"
#include "zidoda/CMobAdEventQueue.h"
#include "zidoda/CMobAdNetworks.h"
#include "zidoda/CMobFrameList.h"
#include "zidoda/CMobHttpClient.h"
#include "zidoda/CMobPlatformServices.h"
#include "zidoda/MobDebugLog.h"
#include "zidoda/MobLocalName.h"

void MobResetProcessState() {
  CMobHttpClient::destroyInstance();
  CAnimationManager::DestroyManager();
  CMobFrameList::DestroyManager();
  CMobPlatformServices::Install(nullptr);
  CMobAdNetworks::Install(nullptr);
  CMobAdEventQueue::Get().Clear();
  MobClearReservedLocalNames();
  MobDebugShutdown();
  engine::resetProcessState();
}
