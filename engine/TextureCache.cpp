/*
 * Maps image names to shared Texture pointers. Loading, finding and removing by name all go
 * through keyFor, so they agree on the key. Returned pointers carry no reference of their own, so
 * a caller that must outlast a removal has to hold one. uploadFor walks the same map ahead of
 * drawing and paces itself by the upload times it measures.
 */
#include "engine/TextureCache.h"

#include <chrono>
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

namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The size test comes first, since s.size() - n would wrap round for a string shorter than the
// tail.
bool EndsWith(const std::string& s, const char* tail) {
  const size_t n = std::char_traits<char>::length(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Whether the path has a part that normalising would change ("//", ".", "..").
bool NeedsNormalizing(const std::string& path) {
  return path.find("//") != std::string::npos || path.find("/./") != std::string::npos ||
         path.find("/../") != std::string::npos || path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0 ||
         EndsWith(path, "/.") || EndsWith(path, "/..") || path == "." || path == "..";
}

}  // namespace

std::string TextureCache::keyFor(const std::string& name) {
  std::string full = FileUtils::instance().fullPath(name);
  // Most paths are normal already: only the others go through the path library.
  if (full.empty() || !NeedsNormalizing(full)) return full;
  // Works on the text alone: "img/../a.png" becomes "a.png", and symbolic links are not followed.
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
  // A failed load is not stored, so the next call tries the file again.
  if (tex) textures_.emplace(key, tex);
  return tex;
}

Texture* TextureCache::find(const std::string& name) {
  auto hit = textures_.find(keyFor(name));
  return hit == textures_.end() ? nullptr : hit->second;
}

// Searches by pointer, as the map is ordered by path; a texture that is not cached is left
// unreleased.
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
      // Erasing yields the next entry; the erased iterator could not be advanced.
      it = textures_.erase(it);
      tex->release();
    } else {
      ++it;
    }
  }
}

void TextureCache::removeAllTextures() {
  std::map<std::string, Texture*> dropped;
  // Emptying the map before the releases means nothing they set off can find a released texture
  // here.
  dropped.swap(textures_);
  for (auto& entry : dropped) entry.second->release();
}

void TextureCache::reloadAllTextures() { Texture::invalidateAll(); }

TextureCache::TextureCache() : clock_(SteadySeconds) {}

// With the estimate back at 0, uploadFor judges by elapsed time alone until it has measured again.
void TextureCache::setUploadClock(std::function<double()> clock) {
  clock_ = clock ? std::move(clock) : std::function<double()>(SteadySeconds);
  secondsPerPixel_ = 0;  // measured anew on this clock
}

bool TextureCache::uploadFor(RenderBackend& backend, double seconds) {
  const double start = clock_();
  bool first = true;
  for (auto& entry : textures_) {
    Texture* tex = entry.second;
    if (tex->isUploadedTo(backend)) continue;
    const long pixels = backend.wantsPixels() ? static_cast<long>(tex->getPixelsWide()) * tex->getPixelsHigh() : 0;
    const double before = clock_();
    // At 0.00000001 s per pixel, a 1000 x 1000 texture is expected to take 0.01 s; with 0.004 s
    // spent and 0.012 s allowed, it waits for a later call.
    const bool overBudget = before - start + static_cast<double>(pixels) * secondsPerPixel_ > seconds;
    if (!first && backend.wantsPixels() && overBudget) return false;
    tex->idFor(backend);
    first = false;
    // Also keeps the division below from dividing by zero.
    if (pixels == 0) continue;
    // A running mean, so one slow upload (a page fault, a busy machine) does not
    // halve the loading's pace for good.
    const double measured = (clock_() - before) / static_cast<double>(pixels);
    // The first measurement is taken whole; after that, a mean of 8 ns and a new 24 ns give 6 + 6
    // = 12 ns.
    secondsPerPixel_ = secondsPerPixel_ == 0 ? measured : 0.75 * secondsPerPixel_ + 0.25 * measured;
  }
  return true;
}

}  // namespace engine
