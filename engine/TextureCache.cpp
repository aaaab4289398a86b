#include "engine/TextureCache.h"

#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/Texture.h"

namespace engine {

TextureCache& TextureCache::instance() {
  // Never destroyed: textures must not outlive the process's last backend in a
  // static destructor.
  static TextureCache* cache = new TextureCache();
  return *cache;
}

std::string TextureCache::keyFor(const std::string& name) {
  const std::string full = FileUtils::instance().fullPath(name);
  if (full.empty()) return full;
  return std::filesystem::path(full).lexically_normal().string();
}

Texture* TextureCache::addImage(const std::string& name, std::string* error) {
  const std::string key = keyFor(name);
  if (key.empty()) {
    if (error) *error = "no image name";
    return nullptr;
  }
  auto hit = textures_.find(key);
  if (hit != textures_.end()) return hit->second;
  Texture* tex = Texture::loadFile(key, error);
  if (tex) textures_.emplace(key, tex);
  return tex;
}

Texture* TextureCache::find(const std::string& name) {
  auto hit = textures_.find(keyFor(name));
  return hit == textures_.end() ? nullptr : hit->second;
}

void TextureCache::removeTexture(Texture* texture) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    if (it->second == texture) {
      textures_.erase(it);
      texture->release();
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& name) {
  auto hit = textures_.find(keyFor(name));
  if (hit == textures_.end()) return;
  Texture* tex = hit->second;
  textures_.erase(hit);
  tex->release();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second->refCount() == 1) {
      Texture* tex = it->second;
      it = textures_.erase(it);
      tex->release();
    } else {
      ++it;
    }
  }
}

void TextureCache::removeAllTextures() {
  std::map<std::string, Texture*> dropped;
  dropped.swap(textures_);
  for (auto& entry : dropped) entry.second->release();
}

void TextureCache::reloadAllTextures() { Texture::invalidateAll(); }

}  // namespace engine
