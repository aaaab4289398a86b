/*
 * Loads atlas descriptions and hands out their frames by name. frames_ holds one retained frame
 * per name with the key of the sheet it came from, while sheets_ lists the names each loaded sheet
 * supplied. The two must change together: a sheet's key in sheets_ makes later adds return at
 * once, so it may stay only while the sheet's frames are complete.
 */
#include "engine/SpriteFrameCache.h"

#include <vector>

#include "engine/internal/AtlasFormat.h"
#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

std::string siblingPng(const std::string& plist) {
  // "ui/menu.plist" becomes "ui/menu.png"; a path without the extension just gains ".png".
  const size_t dot = plist.rfind(".plist");
  return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
}

std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
  static SpriteFrameCache* cache = new SpriteFrameCache();  // never destroyed, like the textures
  return *cache;
}

std::string SpriteFrameCache::sheetKey(const std::string& plist) { return TextureCache::keyFor(plist); }

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const {
  return sheets_.count(sheetKey(plist)) > 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, std::string* error) {
  return addSpriteFramesWithFile(plist, std::string(), error);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile,
                                               std::string* error) {
  const std::string key = sheetKey(plist);
  if (sheets_.count(key)) return true;

  std::unique_ptr<Plist> root = Plist::readFile(plist, error);
  if (!root) return false;
  AtlasFormat::Sheet sheet;
  std::string why;
  if (!AtlasFormat::read(*root, sheet, &why)) {
    if (error) *error = plist + ": " + why;
    return false;
  }

  std::string texturePath = textureFile;
  if (texturePath.empty()) {
    texturePath = siblingPng(plist);
    FileUtils& files = FileUtils::instance();
    // The image beside the plist wins; the name written in the sheet is tried, in the plist's
    // directory, only when that image does not exist.
    if (!sheet.textureFileName.empty() && !files.exists(files.fullPath(texturePath))) {
      texturePath = directoryOf(plist) + sheet.textureFileName;
    }
  }
  Texture* texture = TextureCache::instance().addImage(texturePath, error);
  if (!texture) return false;

  // The sheet is recorded only after parsing and the texture have succeeded, so a failed add
  // leaves the cache's frames as they were and can be tried again.
  std::set<std::string>& names = sheets_[key];
  for (const AtlasFrame& f : sheet.frames) {
    put(f.name, SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.sourceSize), key);
    names.insert(f.name);
  }
  return true;
}

void SpriteFrameCache::put(const std::string& name, SpriteFrame* frame, const std::string& sheet) {
  frame->retain();
  auto it = frames_.find(name);
  if (it != frames_.end()) {
    SpriteFrame* old = it->second.frame;
    // The last sheet to supply a name owns it; the former owner must forget it.
    if (!it->second.sheet.empty() && it->second.sheet != sheet) sheets_[it->second.sheet].erase(name);
    it->second = Entry{frame, sheet};
    old->release();
  } else {
    frames_.emplace(name, Entry{frame, sheet});
  }
}

void SpriteFrameCache::erase(std::map<std::string, Entry>::iterator it) {
  // Copied out first, since erasing the entry invalidates the iterator.
  SpriteFrame* frame = it->second.frame;
  frames_.erase(it);
  frame->release();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame) put(name, frame, std::string());
}

// The caller gets no reference of its own and must retain the frame to keep it past a removal.
SpriteFrame* SpriteFrameCache::getSpriteFrame(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.frame;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto sheet = sheets_.find(sheetKey(plist));
  if (sheet == sheets_.end()) return;
  for (const std::string& name : sheet->second) {
    auto it = frames_.find(name);
    // A name since taken over by another sheet or by addSpriteFrame is left alone. Sprites showing
    // an erased frame keep it alive through their own reference.
    if (it != frames_.end() && it->second.sheet == sheet->first) erase(it);
  }
  sheets_.erase(sheet);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  std::vector<std::string> brokenSheets;
  for (auto it = frames_.begin(); it != frames_.end();) {
    // A count of 1 means that only the cache still holds the frame.
    if (it->second.frame->refCount() == 1) {
      if (!it->second.sheet.empty()) brokenSheets.push_back(it->second.sheet);
      auto next = std::next(it);
      erase(it);
      it = next;
    } else {
      ++it;
    }
  }
  // An atlas with frames missing loads again in full on the next add.
  for (const std::string& key : brokenSheets) {
    auto sheet = sheets_.find(key);
    // A sheet that lost several frames is listed several times; the first turn has already dealt
    // with it.
    if (sheet == sheets_.end()) continue;
    for (const std::string& name : sheet->second) {
      auto it = frames_.find(name);
      // Frames still in use stay available by name but belong to no sheet until a reload replaces
      // them.
      if (it != frames_.end() && it->second.sheet == key) it->second.sheet.clear();
    }
    sheets_.erase(sheet);
  }
}

void SpriteFrameCache::removeSpriteFrames() {
  std::map<std::string, Entry> dropped;
  // Emptied before the releases, so a destructor that looks into the cache finds no half-removed
  // frames.
  dropped.swap(frames_);
  sheets_.clear();
  for (auto& entry : dropped) entry.second.frame->release();
}

}  // namespace engine
