/*
 * Stores the mode and its level in the globals before the game scene is built, so both stay
 * changed even when no scene results.
 */
#include "devtools/CDirectStart.h"

#include "scenes/CSceneGame.h"
#include "engine/Director.h"

bool CDirectStart::RunLevel(eGameMode mode, int levelIndex) {
  if (mode >= kNumGameModes) return false;
  g_eGameMode = mode;
  g_nGameLevel[mode] = levelIndex;
  engine::Scene* game = CSceneGame::scene();
  if (!game) return false;
  engine::Director& director = engine::Director::get();
  if (director.getRunningScene())
    director.replaceScene(game);
  else
    director.runWithScene(game);
  return true;
}
