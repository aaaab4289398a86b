#pragma once
// Scene identifiers and the factory that builds a scene from one.

namespace engine {
class Scene;
}

// A fixed underlying type: values from outside (files, callers) that name no
// enumerator stay well-defined, so the range checks that refuse them are too.
enum eGameScene : int {
  eSceneGame = 0,
  eSceneMenu = 3,
  eSceneMoreGames = 4,
  eSceneSettings = 5,
  eSceneCredits = 7,
};

// A new (autoreleased) scene for the identifier; null for any other identifier or
// when the scene could not be made. Callers keep their current scene on null.
engine::Scene* SceneClassFactory(eGameScene eScene);
