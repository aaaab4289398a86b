#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace testsupport {

// Writers of small real asset files for tests: PNG images, text .fnt bitmap
// fonts with their page image, atlas property lists with their texture.

// Encoded PNG of the given size, filled with one RGBA colour.
std::string pngBytes(int width, int height, uint32_t rgba = 0xFFFFFFFF);
// Writes a PNG under dir; returns its full path.
std::string writePng(const TempDir& dir, const std::string& name, int width, int height,
                     uint32_t rgba = 0xFFFFFFFF);

struct FontSpec {
  std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,!?-";
  int glyphWidth = 10;  // every glyph: this wide, xadvance = advance
  int glyphHeight = 12;
  int advance = 10;
  int lineHeight = 16;
  struct Kerning { char first, second; int amount; };
  std::vector<Kerning> kernings;
};
// The .fnt text for a font whose page is `pageFile`; glyphs sit in one row.
std::string fntText(const std::string& pageFile, const FontSpec& spec = {});
// Writes name (".fnt") and its page image (same name with ".png") under dir.
std::string writeFont(const TempDir& dir, const std::string& name, const FontSpec& spec = {});

struct AtlasSpec {
  std::string prefix = "frame_";  // frame names: prefix + zero-padded index + ".png"
  int frames = 4;
  int frameWidth = 8;
  int frameHeight = 8;
  bool reversed = false;  // list the frames in the file from last to first
  std::string textureFileName;  // metadata textureFileName; empty: the plist's name with .png
};
// Atlas property list (format 2), frames in one row of the texture.
std::string atlasPlist(const AtlasSpec& spec = {});
// Writes name (".plist") and its texture (same name with ".png") under dir.
std::string writeAtlas(const TempDir& dir, const std::string& name, const AtlasSpec& spec = {});
// "frame_0003.png" for prefix "frame_" and index 3.
std::string atlasFrameName(const AtlasSpec& spec, int index);

}  // namespace testsupport
