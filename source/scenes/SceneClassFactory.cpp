#include "SceneClassFactory.h"

#include "CSceneCredits.h"
#include "CSceneGame.h"
#include "CSceneMenu.h"
#include "CSceneMoreGames.h"
#include "CSceneSettings.h"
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
  return nullptr;
}
