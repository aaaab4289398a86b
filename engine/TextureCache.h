#pragma once
// Textures loaded from files, keyed by their normalised full path, so a load, a
// find and a purge of the same file by any spelling of its name meet one texture.
// The cache holds one reference to each texture it keeps.

#include <functional>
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
  // frame with a share of the frame's time: it takes at least one texture, then
  // stops before the texture whose cost (its pixels at the time per pixel these
  // calls have measured so far) would take the call past `seconds`, so no frame
  // of the loading stalls and a fast machine loads in few frames. A backend that
  // wants no pixels takes every texture in one call. True when every cached
  // texture is on `backend`.
  bool uploadFor(RenderBackend& backend, double seconds);
  // The monotonic clock, in seconds, that uploadFor measures with (the steady
  // clock unless replaced; empty restores it).
  void setUploadClock(std::function<double()> clock);

  size_t count() const { return textures_.size(); }

 private:
  TextureCache();
  std::map<std::string, Texture*> textures_;
  std::function<double()> clock_;
  double secondsPerPixel_ = 0;  // measured by uploadFor; 0 until the first decoded texture
};

}  // namespace engine
