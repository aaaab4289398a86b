#include "engine/MediaCaches.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

void purgeMediaCaches() {
  SpriteFrameCache::instance().removeUnusedSpriteFrames();
  TextureCache::instance().removeUnusedTextures();
  FontCache::instance().purge();
  FileUtils::instance().purgeCaches();
}

int installMediaPurgeHook() { return Director::get().addPurgeHook(purgeMediaCaches); }

}  // namespace engine
