/*
 * Resolves a font name through FileUtils, then returns the shared parse for that path or reads,
 * parses and stores it.
 */
#include "engine/FontCache.h"

#include "engine/FileUtils.h"

namespace engine {

FontCache& FontCache::instance() {
  static FontCache cache;
  return cache;
}

std::shared_ptr<const BMFont> FontCache::font(const std::string& fntName, std::string* error) {
  FileUtils& files = FileUtils::instance();
  const std::string path = files.fullPath(fntName);
  // Keyed by the resolved path, so a relative name and its absolute form share one entry.
  auto hit = fonts_.find(path);
  if (hit != fonts_.end()) return hit->second;
  std::string text;
  if (!files.readText(path, text)) {
    if (error) *error = "cannot read " + fntName;
    return nullptr;
  }
  std::string why;
  std::shared_ptr<const BMFont> parsed = BMFont::parse(text, &why);
  if (!parsed) {
    if (error) *error = fntName + ": " + why;
    return nullptr;
  }
  fonts_.emplace(path, parsed);
  return parsed;
}

}  // namespace engine
