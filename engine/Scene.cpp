/*
 * Builds an autoreleased node that takes its content size from the director's window size.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

bool Scene::init() {
  setIgnoreAnchorForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Director::get().getWinSize());
  return true;
}

}  // namespace engine
