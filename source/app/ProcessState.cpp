/*
 * Ends the application, then frees the game's shared objects and resets the framework last.
 */
#include "app/ProcessState.h"

#include "play/CDecalManager.h"
#include "items/CPowerUpManager.h"
#include "scenes/CSceneBasePreload.h"
#include "play/CZibbleManager.h"
#include "app/InitGlobals.h"
#include "app/NativeEntry.h"
#include "sound/SoundTable.h"
#include "zidoda/MobProcessState.h"

void ResetProcessState() {
  PogwumpNativeShutdown();
  // Repeats the destructor's call for sessions that had no application; the cleared pointers make
  // a second run do nothing.
  UnloadGlobals();
  FreeSoundTable();
  CZibbleManager::DestroyManager();
  CPowerUpManager::DestroyManager();
  CDecalManager::DestroyManager();
  CSceneBasePreload::ReleasePreloadedAssets();
  MobResetProcessState();
}
