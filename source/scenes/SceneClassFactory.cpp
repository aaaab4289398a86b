/*
 * Maps a scene identifier to the static scene() function of its class, and passes on whatever that
 * returns.
 */
#include "scenes/SceneClassFactory.h"

#include "scenes/CSceneCredits.h"
#include "scenes/CSceneGame.h"
#include "scenes/CSceneMenu.h"
#include "scenes/CSceneMoreGames.h"
#include "scenes/CSceneSettings.h"
#include "engine/Scene.h"

engine::Scene* SceneClassFactory(eGameScene eScene) {
  switch (eScene) {
    case eSceneGame:
      return CSceneGame::scene();
    case eSceneMenu:
      return CSceneMenu::scene();
    case eSceneSettings:
      return CSceneSettings::scene();
    case eSceneCredits:
      return CSceneCredits::scene();
    case eSceneMoreGames:
      return CSceneMoreGames::scene();
  }
  // Reached by values that match no case, such as 1 or 2, which the enum's int type allows.
  return nullptr;
}
