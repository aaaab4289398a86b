#pragma once
// Textures loaded from files, keyed by their normalised full path, so a load, a
// find and a purge of the same file by any spelling of its name meet one texture.
// The cache holds one reference to each texture it keeps.

#include <map>
#include <string>

namespace engine {

class RenderBackend;

class Texture;

class TextureCache {
 public:
  static TextureCache& instance();

  // Loads once; later calls return the cached texture. Null (reason in `error`)
  // when the file is missing or not a complete PNG/JPEG.
  Texture* addImage(const std::string& name, std::string* error = nullptr);
  // The cached texture for a file name or path, or null; never loads.
  Texture* find(const std::string& name);
  // The cache key a name maps to.
  static std::string keyFor(const std::string& name);

  void removeTexture(Texture* texture);
  void removeTextureForKey(const std::string& name);
  // Drops textures that only the cache still holds.
  void removeUnusedTextures();
  void removeAllTextures();
  // After a lost graphics context: every texture uploads again on its next draw.
  void reloadAllTextures();
  // Decodes and uploads to `backend` cached textures not yet there, so that the
  // first frame to draw one does not pay for it. Loading states call this once a
  // frame: it stops before the texture that would take this call's decoded pixels
  // over `pixelBudget` (a texture larger than the budget goes alone), so no frame
  // of the loading stalls. A backend that wants no pixels takes every texture in
  // one call. True when every cached texture is on `backend`.
  bool uploadSome(RenderBackend& backend, long pixelBudget);

  size_t count() const { return textures_.size(); }

 private:
  TextureCache() = default;
  std::map<std::string, Texture*> textures_;
};

}  // namespace engine
