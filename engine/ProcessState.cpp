/*
 * Tears down the engine's shared objects in a fixed order, then restores the remembered variables.
 */
#include "engine/ProcessState.h"

#include "engine/AudioEngine.h"
#include "engine/internal/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/SpriteFrameCache.h"
#include "engine/StartValues.h"
#include "engine/TextureCache.h"

namespace engine {

void resetEngineObjects() {
  Director::reset();
  // Follows the director's reset, so pooled objects are released before the caches are emptied.
  AutoreleasePool::get().drain();
  SpriteFrameCache::instance().removeSpriteFrames();
  TextureCache::instance().removeAllTextures();
  FontCache::instance().purge();
  FileUtils::instance().reset();
  AudioEngine::instance().reset();
  MenuItem::setDefaultFont(std::string(), 0);
  // Last, so lines logged by the steps above still reach the installed sink.
  Log::setSink(nullptr);
}

void resetProcessState() {
  resetEngineObjects();
  StartValues::restoreAll();
}

}  // namespace engine
