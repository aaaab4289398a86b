/*
 * The application goes first because its destructor may still save settings and use the globals;
 * the UnloadGlobals after it covers a process where no application ran.
 */
#include "ProcessState.h"

#include "CDecalManager.h"
#include "CPowerUpManager.h"
#include "CSceneBasePreload.h"
#include "CZibbleManager.h"
#include "InitGlobals.h"
#include "NativeEntry.h"
#include "SoundTable.h"
#include "zidoda/MobProcessState.h"

void ResetProcessState() {
  PogwumpNativeShutdown();
  UnloadGlobals();
  FreeSoundTable();
  CZibbleManager::DestroyManager();
  CPowerUpManager::DestroyManager();
  CDecalManager::DestroyManager();
  CSceneBasePreload::ReleasePreloadedAssets();
  MobResetProcessState();
}
