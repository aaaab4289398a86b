#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace assetgen {

enum class AssetKind { Image, Atlas, Font, Sound, Copy, Authored };

const char* kindName(AssetKind kind);

// One frame of an atlas. index/count place it within the group of frames it
// was listed with (an animation), so a painter can animate over the group.
struct FrameSpec {
  std::string name;
  int width = 0;
  int height = 0;
  int index = 0;
  int count = 1;
};

// One asset after pattern expansion.
struct AssetEntry {
  AssetKind kind = AssetKind::Image;
  std::string path;  // relative to the asset root, e.g. "assets/images/hi/x.png"
  int width = 0;     // image size; default frame size of an atlas
  int height = 0;
  std::map<std::string, std::string> params;
  std::vector<FrameSpec> frames;  // atlases only, in listed order
  int line = 0;                   // manifest line, for messages

  std::string param(const std::string& key, const std::string& fallback = std::string()) const;
  int intParam(const std::string& key, int fallback) const;
  float floatParam(const std::string& key, float fallback) const;

  // Every file this entry stands for: an atlas is its plist and texture, a
  // font its .fnt and page image; an authored file is itself.
  std::vector<std::string> files() const;
};

// The asset manifest: every file the game loads, what it is and how big.
// See assets/manifest for the format.
class Manifest {
 public:
  bool loadFile(const std::string& path, std::string& error);
  bool parse(const std::string& text, std::string& error);

  const std::vector<AssetEntry>& entries() const { return entries_; }
  // The entry a file belongs to ("./" and "/" prefixes are ignored), or null.
  const AssetEntry* findFile(const std::string& path) const;
  // The atlas entry that holds a frame name, or null.
  const AssetEntry* findFrame(const std::string& frameName) const;

 private:
  bool addLine(const std::string& line, int lineNumber, std::string& error);
  bool index(std::string& error);

  std::vector<AssetEntry> entries_;
  std::unordered_map<std::string, size_t> byFile_;
  std::unordered_map<std::string, size_t> byFrame_;
};

// Texture or page image that sits beside an atlas plist or a font file.
std::string companionImage(const std::string& path);

}  // namespace assetgen
