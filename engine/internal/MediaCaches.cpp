/*
 * Runs the purge calls of four singleton caches one after another on the calling thread, keeping
 * no state of its own.
 */
#include "engine/internal/MediaCaches.h"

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

}  // namespace engine
