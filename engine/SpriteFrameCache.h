#pragma once
// Sprite frames by name, loaded from atlas property lists. Names are kept exactly
// as the atlas writes them. Adding an atlas that is already loaded does nothing, so
// callers may add before every use. Sprites showing a frame keep it alive after it
// leaves the cache.

#include <map>
#include <set>
#include <string>

namespace engine {

class SpriteFrame;

class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();

  // Loads every frame of the atlas. Its texture is the plist's name with ".png"
  // (the key under which TextureCache then finds it), or, when no such file exists,
  // the metadata's textureFileName beside the plist. False (reason in `error`) and
  // nothing added when the atlas or its texture cannot be read.
  bool addSpriteFramesWithFile(const std::string& plist, std::string* error = nullptr);
  // The same with an explicit texture file.
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile,
                               std::string* error = nullptr);
  bool isSheetLoaded(const std::string& plist) const;

  // Adds or replaces one frame under a name (belonging to no atlas).
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  SpriteFrame* getSpriteFrame(const std::string& name) const;
  size_t count() const { return frames_.size(); }

  // Drops the frames that came from this atlas (and have not been replaced since).
  void removeSpriteFramesFromFile(const std::string& plist);
  // Drops frames nothing but the cache holds; their atlases count as not loaded.
  void removeUnusedSpriteFrames();
  void removeSpriteFrames();

 private:
  struct Entry {
    SpriteFrame* frame;
    std::string sheet;  // key of the atlas it came from, empty for single frames
  };
  SpriteFrameCache() = default;
  static std::string sheetKey(const std::string& plist);
  void put(const std::string& name, SpriteFrame* frame, const std::string& sheet);
  void erase(std::map<std::string, Entry>::iterator it);

  std::map<std::string, Entry> frames_;
  std::map<std::string, std::set<std::string>> sheets_;  // atlas key -> its frame names
};

}  // namespace engine
