/*
 * Loads creature textures into a table indexed by type and slot, and keeps a reference on each so
 * that they outlast purges of the engine's caches. CacheAnimation checks and loads, Hold fills the
 * slot, and RemoveAll empties the table before it asks the director to purge. A slot's flag and
 * its pointer are set and cleared together.
 */
#include "zidoda/CAnimationManager.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Director.h"
#include "engine/ProcessSingleton.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "zidoda/CMobSpriteAnimation.h"
#include "zidoda/MobAssetDirs.h"

using namespace ZidOda;

namespace {

constexpr int kPathSize = 256;
constexpr int kBytesPerAtlasPixel = 2;

}  // namespace

// Created on first use; its objects reach it from their destructors.
CAnimationManager* CAnimationManager::GetManager() { return engine::ProcessSingleton<CAnimationManager>::get(); }

void CAnimationManager::DestroyManager() { engine::ProcessSingleton<CAnimationManager>::destroy(); }

CAnimationManager::CAnimationManager() = default;

// Gives back the references taken by Hold, which nothing else would release.
CAnimationManager::~CAnimationManager() { RemoveAll(); }

bool CAnimationManager::IsCached(int type, int slot) const {
  return type >= 0 && type < kTypes && slot >= 0 && slot < kSlots && m_bCached[type][slot];
}

bool CAnimationManager::Hold(engine::Texture* texture, int type, int slot) {
  if (!texture) return false;
  texture->retain();  // a set flag always has its texture, so the slot is empty here
  m_pTextures[type][slot] = texture;
  m_bCached[type][slot] = 1;
  return true;
}

int CAnimationManager::CacheAnimation(const char* name, int type, int slot) {
  if (type < 0 || type >= kTypes || slot < 0 || slot >= kSlots) return 0;
  // A loaded slot answers 1 whatever the name is, even null, and takes no second reference.
  if (m_bCached[type][slot]) return 1;
  if (!name) return 0;

  const bool atlas = std::strstr(name, ".plist") != nullptr;
  char path[kPathSize];
  const int length = std::snprintf(path, sizeof(path), "%s/%s", atlas ? g_szAppSheetResDir : g_szAppImageResDir, name);
  // snprintf returns the length it needed, so 256 or more means the path was cut. The longest path
  // accepted is 255 characters plus the terminator.
  if (length < 0 || length >= kPathSize) return 0;

  if (!atlas) return Hold(engine::TextureCache::instance().addImage(path), type, slot) ? 1 : 0;

  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(path);
  std::string texturePath(path);
  // Replaces the 6 characters of ".plist", so "walk.plist" is looked up as "walk.png".
  texturePath.replace(texturePath.find(".plist"), 6, ".png");
  // Loading the frames is expected to have put the texture in the cache; if it is not there, Hold
  // gets null and the slot stays empty.
  engine::Texture* texture = engine::TextureCache::instance().find(texturePath);
  if (!Hold(texture, type, slot)) return 0;
  // Only atlases are counted: one of 512 x 256 adds 262144 bytes, while a single image returned
  // earlier adds nothing.
  m_nTextureBytes += texture->getPixelsWide() * texture->getPixelsHigh() * kBytesPerAtlasPixel;
  return 1;
}

CMobSpriteSheet* CAnimationManager::CreateAnimation(const char* name, int /*type*/, int /*slot*/) {
  // The leading :: is needed, since the plain name would find this three-argument method.
  return ::CreateAnimation(name, false);
}

void CAnimationManager::RemoveAll() {
  m_nTextureBytes = 0;
  std::memset(m_bCached, 0, sizeof(m_bCached));
  for (auto& row : m_pTextures) {
    for (engine::Texture*& texture : row) {
      if (texture) texture->release();
      texture = nullptr;
    }
  }
  // Comes after the releases, because textures still held by the table would count as in use.
  engine::Director::get().purgeCaches();
}
